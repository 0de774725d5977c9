// The propagation table, the station draw and the hour it uses.
#include <set>

#include "band/propagation.h"
#include "band_fixture.h"
#include "platform/files.h"
#include "platform/machine/machine.h"
#include "platform/run.h"
#include "screen/main_screen_drawing.h"
#include "state/clock_fields.h"
#include "state/country_list.h"

namespace {

using band_test::BandTest;
using band_test::condexFile;
using band_test::countryFile;
using band_test::expectedCall;
using band_test::randomsOfSeed;
using band_test::smallList;

// Gives every region, band and hour the same flag. The lambda holds its own copy of the text and
// ignores the three indices.
std::string allFlags(const std::string& flag) {
    return condexFile([flag](int, int, int) { return flag; });
}

// SetUp writes the small country list before loading it, and picks January so that the month
// agrees with the default file name of loadTable. The screen has to be set because loading the
// table prints a message.
class Propagation : public BandTest {
protected:
    void SetUp() override {
        s.screen = &mainScreenDrawing();
        machine.writeFile("country.dat", countryFile(smallList()));
        loadCountryList(data);
        s.startMonth = 1;
    }

    // Returns the fatal message of the load, or an empty string when it succeeded. The name must
    // belong to s.startMonth, because the loader derives its file from the month and not from this
    // argument.
    std::string loadTable(const std::string& file, const std::string& name = "condex/condex.jan") {
        machine.writeFile(name, file);
        return fatalMessageOf([this] { loadPropagationTable(s, data); });
    }

    // An empty difficulty has the rarity threshold 100, and the rarity number runs from 0 to 99,
    // so it passes every time. After this call the region's flag alone decides a try. Records
    // count from 1; record 0 stands for no station.
    void everyCountryCommon() {
        for (int i = 1; i <= data.countryCount; ++i) data.countries[i].countryDifficulty = "";
    }
};

TEST_F(Propagation, EachMonthHasItsFile) {
    // Indexed by the month itself, with one extra entry at either end: 0 and 13 both give
    // December, so 13 does not wrap round to January.
    const char* names[] = {"dec", "jan", "feb", "mar", "apr", "may", "jun",
                           "jly", "aug", "sep", "oct", "nov", "dec", "dec"};
    for (int month = 0; month <= 13; ++month)
        EXPECT_EQ(propagationFileName(month), std::string("condex\\condex.") + names[month]) << month;
}

TEST_F(Propagation, FlagsFillTheTableByRegionBandAndHour) {
    s.startMonth = 7;
    // A step of one in region, band or hour changes the sum by 7, 3 or 1, none of them a multiple
    // of 4, so an index off by one from an open entry finds a closed one. Region 1, band 1, hour 2
    // gives 12 and is open; hour 3 gives 13 and is closed.
    auto flag = [](int region, int band, int hour) { return (region * 7 + band * 3 + hour) % 4 == 0; };
    // Writing the open flag as 1.0 shows that flags are read as numbers and not compared as text.
    ASSERT_EQ(loadTable(condexFile([&](int r, int b, int h) { return flag(r, b, h) ? "1.0" : "0"; }),
                        "condex/condex.jly"),
              "");
    for (int region = 1; region <= 18; ++region)
        for (int band = 1; band <= 5; ++band)
            for (int hour = 0; hour < 24; ++hour)
                ASSERT_EQ(bandIsOpen(s, region, band, hour), flag(region, band, hour))
                    << region << band << hour;
    EXPECT_NE(machine::textRowUtf8(18).find("コンディションデ－タ読み込み"), std::string::npos);
    // The loader must have consumed the file to its last item; a miscounted loop would leave some
    // unread.
    EXPECT_TRUE(platform::atEndOfFile());
}

TEST_F(Propagation, OutsideTheTableEverythingIsClosed) {
    // With every flag open, a closed answer below can come from the range check alone. The corner
    // 18, 5, 23 is the last valid entry, and each row of the loop puts just one index outside.
    ASSERT_EQ(loadTable(allFlags("1")), "");
    EXPECT_TRUE(bandIsOpen(s, 18, 5, 23));
    for (auto [region, band, hour] : {std::tuple{0, 3, 12},
                                      {19, 3, 12},
                                      {-1, 3, 12},
                                      {5, 0, 12},
                                      {5, 6, 12},
                                      {5, 3, 24},
                                      {5, 3, -1},
                                      {5, 3, 25}})
        EXPECT_FALSE(bandIsOpen(s, region, band, hour)) << region << " " << band << " " << hour;
}

TEST_F(Propagation, AFlagOtherThanZeroOrOneEndsTheProgramWithTheDataMessage) {
    // 0.5 is the telling case: cut to an integer it would pass as 0, so the check has to see the
    // value as it was read.
    for (const char* bad : {"2", "-1", "0.5"}) {
        SCOPED_TRACE(bad);
        const std::string file =
            condexFile([bad](int r, int b, int h) { return r == 3 && b == 2 && h == 5 ? bad : "0"; });
        EXPECT_EQ(loadTable(file), std::string("condex/condex.jan: region 3, 21 MHz, hour 5: flag ") + bad +
                                       " is neither 0 nor 1");
        // Straight after the loading message, running on into row 19.
        const std::string rows = machine::textRowUtf8(18) + "|" + machine::textRowUtf8(19);
        EXPECT_NE(rows.find("読み込み                      **** コンデ |ックスデ－タに誤りがあります ****"),
                  std::string::npos)
            << rows;
    }
}

TEST_F(Propagation, AnItemThatIsNoNumberEndsTheStartUpNamingItsPlace) {
    std::string file = condexFile([](int r, int b, int h) { return r == 3 && b == 2 && h == 5 ? "x" : "0"; });
    EXPECT_EQ(loadTable(file), "condex/condex.jan: region 3, 21 MHz, hour 5: flag is not a number");
    file = condexFile([](int, int, int) { return "1"; });
    const std::string heading = "\"Region 2\"\r\n";
    // Overwrites the two characters that follow the region's heading line, where the heading of
    // its first band stands. The message therefore names region 2 and 28 MHz, which is band 1.
    file.replace(file.find(heading) + heading.size(), 2, "abc");
    EXPECT_EQ(loadTable(file), "condex/condex.jan: region 2, 28 MHz, band heading: not a number");
}

TEST_F(Propagation, AShortOrMissingFileEndsTheStartUp) {
    std::string file = allFlags("0");
    // Cuts the file just before the last region, so 17 regions read normally and the data ends
    // where the next heading is due.
    file.resize(file.rfind("\"Region 18\""));
    const std::string message = loadTable(file);
    EXPECT_NE(message.find("condex/condex.jan: "), std::string::npos) << message;

    // January's file alone was written, so February's is missing.
    s.startMonth = 2;
    const std::string missing = fatalMessageOf([this] { loadPropagationTable(s, data); });
    EXPECT_NE(missing.find("condex/condex.feb: "), std::string::npos) << missing;
}

// The sum has to wrap both ways: 12 + 15 = 27 becomes 3, and 12 - 13 = -1 becomes 23. A bare % 24
// would leave -1, since C++ keeps the sign of the dividend.
TEST_F(Propagation, TheHourIsJapanTimeBroughtIntoTheDay) {
    // The machine's clock shows 12:00.
    for (auto [offset, hour] : {std::pair{0, 12}, {9, 21}, {12, 0}, {15, 3}, {-12, 0}, {-13, 23}})
        EXPECT_EQ((s.jstHourOffset = offset, jstHour(s)), hour) << offset;
}

TEST_F(Propagation, AllRegionsClosedGivesNoStationInEnglishMode) {
    ASSERT_EQ(loadTable(allFlags("0")), "");
    // A leftover country, so that the 0 expected below must have been written by the draw.
    s.station.dxCountry = 5;
    for (int seed = 0; seed < 200; ++seed) {
        const std::vector<double> v = randomsOfSeed(seed, 30);
        ASSERT_EQ(newDxCall(s), "");
        ASSERT_EQ(s.station.dxCountry, 0);
        // Three tries of two numbers each, then the call sign of record 0 draws as usual.
        const std::vector<double> rest(v.begin() + 6, v.end());
        // Even a failed draw goes through the building of a call sign, so it uses up numbers
        // although the result is empty. The position checked is 6 for the tries plus what
        // expectedCall counts for record 0.
        ASSERT_EQ(platform::random(), v[6 + expectedCall(0, "", rest).used]);
    }
}

TEST_F(Propagation, WabunModeDrawsFromTheTwelveHomeRecordsWhateverTheTable) {
    // The table is closed everywhere, so any station heard here proves that wabun mode skips the
    // region test.
    ASSERT_EQ(loadTable(allFlags("0")), "");
    s.wabunMode = true;
    std::set<int> records;
    // 600 draws over twelve records make it practically impossible to miss one when the draw is
    // even.
    for (int i = 0; i < 600; ++i) {
        const std::string call = newDxCall(s);
        ASSERT_GE(s.station.dxCountry, data.homeCountryIndex);
        ASSERT_LE(s.station.dxCountry, data.homeCountryIndex + 11);
        ASSERT_EQ(call.substr(0, 2), countryPrefix(s, s.station.dxCountry));
        records.insert(s.station.dxCountry);
    }
    EXPECT_EQ(records.size(), 12u);
}

// The English draw stated once more: up to three tries, each a record and a rarity number.
TEST_F(Propagation, TheDrawFollowsRegionAndRarityTestsTryByTry) {
    ASSERT_EQ(loadTable(condexFile([](int r, int, int) { return r == 14 || r == 13 || r == 1 ? "1" : "0"; })),
              "");
    s.bandIndex = 3;
    // Percentages: a try passes when its rarity number, 0 to 99, lies below the threshold. For
    // "B", 0.295 gives 29 and passes, while 0.305 gives 30 and fails.
    const int threshold[] = {100, 30, 2};  // "", "B", "AA"
    std::set<int> drawn;
    for (int seed = 0; seed < 3000; ++seed) {
        const std::vector<double> v = randomsOfSeed(seed, 40);
        int r = 0;
        std::size_t used = 0;
        for (int attempt = 0; attempt < 3 && r == 0; ++attempt) {
            // Maps [0, 1) to the records 1 to countryCount. With ten records 0.37 gives 4.7, cut
            // to 4. The min keeps the result inside the list if rounding ever reaches the upper
            // end.
            r = std::min(static_cast<int>(v[used++] * data.countryCount + 1), data.countryCount);
            const std::string& d = countryDifficulty(s, r);
            // A closed region gets -1, which no rarity number can lie below. The second number is
            // still consumed, so a try costs two numbers whatever makes it fail.
            const int t = !bandIsOpen(s, countryRegion(s, r), 3, 12) ? -1
                          : d == "B"                                 ? threshold[1]
                          : d == "AA"                                ? threshold[2]
                                                                     : threshold[0];
            if (static_cast<int>(v[used++] * 100) >= t) r = 0;
        }
        const std::vector<double> rest(v.begin() + static_cast<long>(used), v.end());
        // When all three tries failed, r is 0 and the call is built from record 0, which keeps the
        // count of numbers used comparable.
        const auto expected = expectedCall(countryNumber(s, r), countryPrefix(s, r), rest);
        ASSERT_EQ(newDxCall(s), expected.call) << seed;
        ASSERT_EQ(s.station.dxCountry, r) << seed;
        ASSERT_EQ(platform::random(), v[used + expected.used]) << seed;
        drawn.insert(r);
    }
    // DL (region 8) never comes; Hawaii, Japan and Christmas Island do, and sometimes nobody.
    EXPECT_EQ(drawn.count(1), 0u);
    EXPECT_TRUE(drawn.count(0) && drawn.count(2) && drawn.count(3) && drawn.count(15));
}

TEST_F(Propagation, ARegionOpenAtNoonIsHeardAtNoonAndNotAnHourLater) {
    // One band and one hour are open, for all regions, and rarity is switched off, so the first
    // try must succeed at noon on band 3. The steps below then change one condition at a time:
    // first the hour, then the band with the hour set back.
    ASSERT_EQ(loadTable(condexFile([](int, int b, int h) { return b == 3 && h == 12 ? "1" : "0"; })), "");
    everyCountryCommon();
    s.bandIndex = 3;
    EXPECT_NE(newDxCall(s), "");
    s.jstHourOffset = 1;
    for (int i = 0; i < 100; ++i) ASSERT_EQ(newDxCall(s), "");
    s.bandIndex = 2;
    s.jstHourOffset = 0;
    EXPECT_EQ(newDxCall(s), "");
}

TEST_F(Propagation, NoMoreCallersEmptiesOneDrawAndIsCleared) {
    ASSERT_EQ(loadTable(allFlags("1")), "");
    everyCountryCommon();
    // With everything open and common a draw cannot fail by itself, so the empty call must come
    // from this flag. It is used up by one draw, and the next one brings a station again.
    s.noMoreCallers = true;
    EXPECT_EQ(newDxCall(s), "");
    EXPECT_NE(s.station.dxCountry, 0);  // a country passed; only its call is dropped
    EXPECT_FALSE(s.noMoreCallers);
    EXPECT_NE(newDxCall(s), "");
    s.noMoreCallers = false;
    EXPECT_NE(newDxCall(s), "");
    EXPECT_FALSE(s.noMoreCallers);
}

TEST_F(Propagation, TheSecondStationLeavesTheCountryOfTheStationOnTheFrequency) {
    ASSERT_EQ(loadTable(allFlags("1")), "");
    everyCountryCommon();
    s.station.dxCountry = 2;
    // A single draw might hit record 2 by chance and hide an overwrite; twenty make that very
    // unlikely.
    for (int i = 0; i < 20; ++i) {
        EXPECT_NE(newDxCall(s, StationDraw::secondStation), "");
        EXPECT_EQ(s.station.dxCountry, 2);
    }
}

}  // namespace
