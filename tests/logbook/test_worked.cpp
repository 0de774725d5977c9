// Counting contacts into the worked tables and the current band's totals.
#include <gtest/gtest.h>

#include "logbook/worked.h"
#include "screen/main_screen_drawing.h"
#include "state/core_state.h"
#include "support/test_machine.h"

namespace {

CountryRecord country(int number, int cqZone, int ituZone) {
    CountryRecord r;
    r.countryNumber = number;
    r.countryCqZone = cqZone;
    r.countryItuZone = ituZone;
    return r;
}

class Worked : public ::testing::Test {
protected:
    TestMachine m;
    CoreState s;
    GameData data;

    void SetUp() override {
        s.screen = &mainScreenDrawing();
        s.data = &data;
        // Two prefixes of one country, and a second country sharing its CQ zone.
        data.countries[1] = country(20, 5, 8);
        data.countries[2] = country(20, 4, 7);
        // Country 350 and ITU zone 90 are the highest numbers the record file keeps per band, so
        // this entry reaches the last cells in use.
        data.countries[3] = country(350, 5, 90);
        data.countryCount = 3;
    }

    // `record` is an index into data.countries, not a country number: records 1 and 2 both count
    // towards country 20.
    void contact(int band, int record) {
        s.bandIndex = band;
        s.station.dxCountry = record;
        countContact(s);
    }
};

}  // namespace

// Cells count contacts, while the totals count the cells that are not zero.
TEST_F(Worked, SameCountryTwiceRaisesItsCellTwiceAndTheTotalOnce) {
    contact(3, 1);
    EXPECT_EQ(s.dxccCount, 1);
    contact(3, 1);
    EXPECT_EQ(s.dxccWorked[3][20], 2);
    EXPECT_EQ(s.cqWorked[3][5], 2);
    EXPECT_EQ(s.ituWorked[3][8], 2);
    EXPECT_EQ(s.dxccCount, 1);
    EXPECT_EQ(s.cqCount, 1);
    EXPECT_EQ(s.ituCount, 1);
    EXPECT_NE(machine::textRowUtf8(20).find("DXCC   1 CQ  1 ITU  1"), std::string::npos)
        << machine::textRowUtf8(20);
}

// Records 1 and 3 share CQ zone 5, so three contacts make two CQ zones but three ITU zones.
TEST_F(Worked, PrefixesOfOneCountryCountAsOneCountryButTheirOwnZones) {
    contact(2, 1);
    contact(2, 2);
    contact(2, 3);
    EXPECT_EQ(s.dxccWorked[2][20], 2);
    EXPECT_EQ(s.dxccWorked[2][350], 1);
    EXPECT_EQ(s.dxccCount, 2);
    EXPECT_EQ(s.cqCount, 2);   // zones 4 and 5
    EXPECT_EQ(s.ituCount, 3);  // zones 7, 8 and 90
}

TEST_F(Worked, ContactChangesOnlyItsBand) {
    contact(5, 3);
    contact(1, 1);
    for (int band = 1; band <= 5; ++band) {
        s.bandIndex = band;
        // The totals describe one band at a time, so they must be recounted after each change of
        // bandIndex.
        recountWorked(s);
        const int expected = band == 5 || band == 1 ? 1 : 0;
        EXPECT_EQ(s.dxccCount, expected) << band;
        EXPECT_EQ(s.cqCount, expected) << band;
        EXPECT_EQ(s.ituCount, expected) << band;
    }
    // Both bands have totals of 1, so only the cells show which country went to which band.
    EXPECT_EQ(s.dxccWorked[5][350], 1);
    EXPECT_EQ(s.dxccWorked[1][350], 0);
}

TEST_F(Worked, CellStopsAtItsSixteenBitCeiling) {
    // One below the ceiling: the first contact reaches 32767 and the second must leave it there
    // instead of wrapping negative.
    s.dxccWorked[3][20] = 32766;
    contact(3, 1);
    contact(3, 1);
    EXPECT_EQ(s.dxccWorked[3][20], 32767);
    EXPECT_EQ(s.dxccCount, 1);
}
