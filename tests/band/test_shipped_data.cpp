// The data the game ships: it loads, and it holds the world a ham expects.
#include <map>
#include <set>

#include "band/country_list.h"
#include "band/propagation.h"
#include "band_fixture.h"
#include "morse/tables.h"

namespace {

using band_test::BandTest;

const char* const months[] = {"jan", "feb", "mar", "apr", "may", "jun", "jly", "aug", "sep", "oct", "nov", "dec"};

class ShippedData : public BandTest {
protected:
    ShippedData() : BandTest({.shippedData = true}) {}

    void SetUp() override { loadCountryList(s); }

    void loadMonth(int month) {
        s.startMonth = month;
        loadPropagationTable(s);
    }

    int recordOf(const std::string& prefix) const {
        for (int i = 1; i <= s.countryCount; ++i)
            if (countryPrefix(s, i) == prefix) return i;
        ADD_FAILURE() << "no record " << prefix;
        return 0;
    }

    // Hours (0..23) in which the band is open towards the region somewhere in `regions`.
    std::set<int> openHours(std::initializer_list<int> regions, int band) const {
        std::set<int> hours;
        for (int hour = 0; hour < 24; ++hour)
            for (int region : regions)
                if (bandIsOpen(s, region, band, hour)) hours.insert(hour);
        return hours;
    }
};

TEST_F(ShippedData, TheCountryListHoldsTodaysEntitiesAndTheHomeRecords) {
    EXPECT_GE(s.countryCount, 340);
    EXPECT_LE(s.countryCount, 399);
    ASSERT_NE(s.homeCountryIndex, 0);
    std::set<std::string> home;
    for (int i = s.homeCountryIndex; i < s.homeCountryIndex + 12; ++i) {
        EXPECT_EQ(countryNumber(s, i), 151);
        EXPECT_EQ(countryCqZone(s, i), 25);
        EXPECT_EQ(countryItuZone(s, i), 45);
        home.insert(countryPrefix(s, i));
    }
    EXPECT_EQ(home.size(), 12u);
    EXPECT_TRUE(home.count("JR"));
    EXPECT_NE(countryNumber(s, s.homeCountryIndex + 12), 151);

    std::set<int> numbers;
    for (int i = 1; i <= s.countryCount; ++i) {
        // Records of one country stand together.
        if (countryNumber(s, i) != countryNumber(s, i - 1)) {
            EXPECT_TRUE(numbers.insert(countryNumber(s, i)).second) << countryPrefix(s, i);
        }
        EXPECT_LE(countryName(s, i).size(), 29u) << countryName(s, i);
    }
    EXPECT_GE(numbers.size(), 340u);
    for (const char* d : {"AA", "A", "B"}) {
        int n = 0;
        for (int i = 1; i <= s.countryCount; ++i) n += countryDifficulty(s, i) == d;
        EXPECT_GE(n, 15) << d;
    }
    // A few that every ham knows.
    const struct {
        const char* prefix;
        int cq, itu;
        const char* difficulty;
    } known[] = {{"DL", 14, 28, ""}, {"WA6", 3, 6, ""}, {"VK2", 30, 59, ""}, {"P5", 25, 44, "AA"},
                 {"KH6", 31, 61, ""}, {"3Y0", 38, 67, "AA"}};
    for (const auto& k : known) {
        const int r = recordOf(k.prefix);
        EXPECT_EQ(countryCqZone(s, r), k.cq) << k.prefix;
        EXPECT_EQ(countryItuZone(s, r), k.itu) << k.prefix;
        EXPECT_EQ(countryDifficulty(s, r), k.difficulty) << k.prefix;
    }
}

TEST_F(ShippedData, EveryRecordBuildsCallSigns) {
    platform::randomize(5);
    for (int i = 1; i <= s.countryCount; ++i) {
        const std::string& prefix = countryPrefix(s, i);
        for (int n = 0; n < 20; ++n) {
            const std::string call = buildCallSign(s, i);
            ASSERT_GE(call.size(), 4u) << prefix;
            ASSERT_LE(call.size(), 6u) << prefix;
            ASSERT_EQ(call.compare(0, prefix.size(), prefix), 0) << call;
        }
    }
}

TEST_F(ShippedData, EveryMonthLoads) {
    for (int month = 1; month <= 12; ++month) {
        SCOPED_TRACE(months[month - 1]);
        loadMonth(month);
        // 14 MHz is open somewhere in most hours.
        std::set<int> hours;
        for (int region = 1; region <= 18; ++region)
            for (int hour : openHours({region}, 3)) hours.insert(hour);
        EXPECT_GE(hours.size(), 16u);
    }
}

TEST_F(ShippedData, EightyMetresToEuropeInJanuaryOpensOnlyInTheDark) {
    loadMonth(1);
    const int europe = countryRegion(s, recordOf("DL"));
    EXPECT_FALSE(bandIsOpen(s, europe, 5, 12));
    std::set<int> night;
    for (int hour : {18, 19, 20, 21, 22, 23, 0, 1, 2, 3, 4, 5})
        if (bandIsOpen(s, europe, 5, hour)) night.insert(hour);
    EXPECT_FALSE(night.empty());
}

TEST_F(ShippedData, TenMetresOpensByDayInTheHighMonths) {
    for (int month : {1, 3, 10, 11}) {
        loadMonth(month);
        std::set<int> day;
        for (int region = 1; region <= 18; ++region)
            for (int hour : openHours({region}, 1))
                if (hour >= 8 && hour <= 16) day.insert(hour);
        EXPECT_FALSE(day.empty()) << months[month - 1];
    }
    // Towards Australia, not at midnight.
    loadMonth(10);
    EXPECT_FALSE(bandIsOpen(s, countryRegion(s, recordOf("VK2")), 1, 0));
}

TEST_F(ShippedData, TheWabunConversationsLoad) {
    loadWabunTexts(s);
    EXPECT_GE(s.wabunTextCount, 31);
    for (int k = 1; k <= s.wabunTextCount; ++k)
        for (int t = 1; t <= 4; ++t) {
            const std::string& text = s.wabunTexts[k][t];
            ASSERT_FALSE(text.empty()) << k << " " << t;
            for (unsigned char c : text)
                ASSERT_TRUE((c >= 0xA1 && c <= 0xDF) || c == ' ' || c == '.' || (c >= '0' && c <= '9') ||
                            (c >= 'A' && c <= 'Z'))
                    << k << " " << t;
        }
}

}  // namespace
