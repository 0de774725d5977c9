// The data the game ships: it loads, and it holds the world a ham expects.
#include <algorithm>
#include <map>
#include <set>

#include "band/propagation.h"
#include "band_fixture.h"
#include "morse/tables.h"
#include "platform/run.h"
#include "platform/text.h"
#include "state/country_list.h"

namespace {

using band_test::BandTest;

// Labels for failure messages, indexed by month - 1.
const char* const months[] = {"jan", "feb", "mar", "apr", "may", "jun",
                              "jly", "aug", "sep", "oct", "nov", "dec"};

// Runs on the shipped files in place of a small list made for the test. SetUp loads the countries
// alone; a test has to call loadMonth before it asks bandIsOpen, and the answers hold for the
// month loaded last.
class ShippedData : public BandTest {
protected:
    ShippedData() : BandTest({.shippedData = true}) {}

    void SetUp() override { loadCountryList(data); }

    void loadMonth(int month) {
        s.startMonth = month;
        loadPropagationTable(s, data);
    }

    // Finds the first record whose prefix matches exactly, so 3Y0 does not find 3Y0X. An unknown
    // prefix marks the test as failed but lets it go on with record 0, so later failures in the
    // same test may just follow from that one.
    int recordOf(const std::string& prefix) const {
        for (int i = 1; i <= data.countryCount; ++i)
            if (countryPrefix(s, i) == prefix) return i;
        ADD_FAILURE() << "no record " << prefix;
        return 0;
    }

    int regionOf(const std::string& prefix) const { return countryRegion(s, recordOf(prefix)); }

    // Hours (0..23) in which the band is open towards the region somewhere in `regions`.
    std::set<int> openHours(std::initializer_list<int> regions, int band) const {
        // An hour counts when at least one of the regions is open. Bands run from high to low
        // frequency: 1 is 28 MHz, 2 is 21, 3 is 14, 4 is 7 and 5 is the eighty metre band.
        std::set<int> hours;
        for (int hour = 0; hour < 24; ++hour)
            for (int region : regions)
                if (bandIsOpen(s, region, band, hour)) hours.insert(hour);
        return hours;
    }
};

TEST_F(ShippedData, TheCountryListHoldsTodaysEntitiesAndTheHomeRecords) {
    EXPECT_GE(data.countryCount, 340);
    EXPECT_LE(data.countryCount, 399);
    ASSERT_NE(data.homeCountryIndex, 0);
    std::set<std::string> home;
    // The home records must be twelve in a row starting at homeCountryIndex, because the wabun
    // draw picks from that index up to index + 11. Prefixes must differ, and the record after the
    // block must belong to another country.
    for (int i = data.homeCountryIndex; i < data.homeCountryIndex + 12; ++i) {
        EXPECT_EQ(countryNumber(s, i), 151);
        EXPECT_EQ(countryCqZone(s, i), 25);
        EXPECT_EQ(countryItuZone(s, i), 45);
        home.insert(countryPrefix(s, i));
    }
    EXPECT_EQ(home.size(), 12u);
    EXPECT_TRUE(home.count("JR"));
    EXPECT_NE(countryNumber(s, data.homeCountryIndex + 12), 151);

    // A number is inserted when it differs from the record before. If a country's records were
    // split, as in 5, 5, 7, 5, the second run of 5 would find its number already present and fail.
    std::set<int> numbers;
    for (int i = 1; i <= data.countryCount; ++i) {
        // Records of one country stand together.
        if (countryNumber(s, i) != countryNumber(s, i - 1)) {
            EXPECT_TRUE(numbers.insert(countryNumber(s, i)).second) << countryPrefix(s, i);
        }
        EXPECT_LE(countryName(s, i).size(), 29u) << countryName(s, i);
    }
    EXPECT_GE(numbers.size(), 340u);
    for (const char* d : {"AA", "A", "B"}) {
        int n = 0;
        // The comparison adds 1 or 0, so this counts records of the class, not countries.
        for (int i = 1; i <= data.countryCount; ++i) n += countryDifficulty(s, i) == d;
        EXPECT_GE(n, 15) << d;
    }
    // A few that every ham knows.
    const struct {
        const char* prefix;
        int cq, itu;
        const char* difficulty;
    } known[] = {{"DL", 14, 28, ""},   {"WA6", 3, 6, ""},   {"VK2", 30, 59, ""},
                 {"P5", 25, 44, "AA"}, {"KH6", 31, 61, ""}, {"3Y0", 38, 67, "AA"}};
    for (const auto& k : known) {
        const int r = recordOf(k.prefix);
        EXPECT_EQ(countryCqZone(s, r), k.cq) << k.prefix;
        EXPECT_EQ(countryItuZone(s, r), k.itu) << k.prefix;
        EXPECT_EQ(countryDifficulty(s, r), k.difficulty) << k.prefix;
    }
}

TEST_F(ShippedData, EveryRecordBuildsCallSigns) {
    // A fixed seed makes a failure repeatable. Call signs are random, hence twenty for each
    // record.
    platform::randomize(5);
    for (int i = 1; i <= data.countryCount; ++i) {
        const std::string& prefix = countryPrefix(s, i);
        for (int n = 0; n < 20; ++n) {
            const std::string call = buildCallSign(s, i);
            // The limits bind at both ends of the list: a prefix like 5R needs at least two more
            // characters, while FO0AAA already fills all six and must come back unchanged.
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
        // Merges the open hours of all 18 regions, so 16 hours need not belong to any single path.
        for (int region = 1; region <= 18; ++region)
            for (int hour : openHours({region}, 3)) hours.insert(hour);
        EXPECT_GE(hours.size(), 16u);
    }
}

TEST_F(ShippedData, EightyMetresToEuropeInJanuaryOpensOnlyInTheDark) {
    loadMonth(1);
    const int europe = countryRegion(s, recordOf("DL"));
    EXPECT_FALSE(bandIsOpen(s, europe, 5, 12));
    // One open hour between 18 and 5 is enough; the test does not fix which. Noon stands for the
    // daylight side.
    std::set<int> night;
    for (int hour : {18, 19, 20, 21, 22, 23, 0, 1, 2, 3, 4, 5})
        if (bandIsOpen(s, europe, 5, hour)) night.insert(hour);
    EXPECT_FALSE(night.empty());
}

TEST_F(ShippedData, TenMetresOpensByDayInTheHighMonths) {
    // For these months one region with one open hour from 8 to 16 suffices, so the data can be
    // tuned without breaking the test.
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
    // The loop ended with November's table, so October has to be loaded again before this check.
    EXPECT_FALSE(bandIsOpen(s, countryRegion(s, recordOf("VK2")), 1, 0));
}

TEST_F(ShippedData, DifficultyClassesFollowHowOftenEntitiesAreOnTheAir) {
    const struct {
        const char* prefix;
        const char* difficulty;
    } cases[] = {
        // Plenty of activity: common.
        {"UA2", ""},
        {"SV5", ""},
        {"VP8", ""},
        {"3B8", ""},
        {"5R", ""},
        {"PZ", ""},
        {"T70", ""},
        {"EX8M", ""},
        {"Z6", ""},
        {"D4", ""},
        // Rarely heard: not common.
        {"5N", "A"},
        {"TU", "A"},
        {"A2", "B"},
        {"VP2E", "B"},
        // The well-known most wanted.
        {"3Y0", "AA"},
        {"3Y0X", "AA"},
        {"BS7H", "AA"},
        {"FT5W", "AA"},
        {"FO0AAA", "AA"},
        {"TX0DX", "AA"},
        {"PY0T", "AA"},
        {"XF4", "AA"},
        {"P5", "AA"},
    };
    // Prefixes are matched whole, so the list must keep a record spelled exactly like each one
    // here; renaming a prefix in the data fails in recordOf before the difficulty is compared.
    for (const auto& c : cases) EXPECT_EQ(countryDifficulty(s, recordOf(c.prefix)), c.difficulty) << c.prefix;
}

TEST_F(ShippedData, BusyCountriesHaveMoreRecordsAndArgentinaMoreThanOnePrefix) {
    // Counts records by country name. A draw picks records evenly, so a country with more of them
    // is heard more often. The home records, number 151, are left out because their twelve serve
    // wabun mode and would distort the comparison.
    std::map<std::string, int> records;
    for (int i = 1; i <= data.countryCount; ++i)
        if (countryNumber(s, i) != 151) ++records[countryName(s, i)];
    int most = 0;
    for (const auto& [name, n] : records) most = std::max(most, n);
    // Nobody may have more records than the United States, though a tie would pass.
    EXPECT_EQ(records["United States"], most);
    EXPECT_GT(records["Germany"], records["Australia"]);
    EXPECT_GT(records["Italy"], records["Croatia"]);
    EXPECT_EQ(records["Croatia"], 1);

    std::set<std::string> argentina;
    for (int i = 1; i <= data.countryCount; ++i)
        if (countryName(s, i) == "Argentina") argentina.insert(countryPrefix(s, i));
    ASSERT_GE(argentina.size(), 2u);
    // In a prefix such as LU1 the third character is the call area and the second varies the
    // start. Both must take at least two values, so records differing in the digit alone would not
    // do.
    std::set<char> areas, starts;
    for (const std::string& prefix : argentina) {
        areas.insert(prefix[2]);
        starts.insert(prefix[1]);
    }
    EXPECT_GE(areas.size(), 2u);
    EXPECT_GE(starts.size(), 2u);
}

TEST_F(ShippedData, TheWesternPacificIslandsOpenLikeThePacificNotLikeJapan) {
    // The region of 5W serves as the reference, so the test survives a renumbering of the regions
    // as long as the islands move with it.
    const int pacific = regionOf("5W");
    for (const char* prefix : {"KH2", "KH0", "KH9", "JD1BMM"}) {
        EXPECT_EQ(regionOf(prefix), pacific) << prefix;
        EXPECT_NE(regionOf(prefix), regionOf("JA")) << prefix;
    }
    // Ogasawara, 1000 km south, stays with the domestic paths.
    EXPECT_EQ(regionOf("JD1"), regionOf("JA"));
    for (int month : {1, 4, 10}) {
        loadMonth(month);
        EXPECT_TRUE(bandIsOpen(s, pacific, 2, 12)) << months[month - 1];
        EXPECT_TRUE(bandIsOpen(s, pacific, 1, 12)) << months[month - 1];
    }
}

TEST_F(ShippedData, DomesticPathsOpenOnSevenInTheEveningAndFourteenByDay) {
    const int home = regionOf("JA");
    int fourteenByDay = 0;
    for (int month = 1; month <= 12; ++month) {
        SCOPED_TRACE(months[month - 1]);
        loadMonth(month);
        for (int hour : {18, 19, 20, 21}) EXPECT_TRUE(bandIsOpen(s, home, 4, hour)) << hour;
        // Adds 1 for a month in which 14 MHz is open at both 11 and 14. Ten of twelve are
        // required, so two months may miss one of these hours, whereas the evening hours on 7 MHz
        // must hold in every month.
        fourteenByDay += bandIsOpen(s, home, 3, 11) && bandIsOpen(s, home, 3, 14);
    }
    EXPECT_GE(fourteenByDay, 10);
}

TEST_F(ShippedData, SummerSporadicEOpensTwentyOneAndTwentyEightOnNearPaths) {
    // BY1 stands for the near paths outside the home region.
    const int home = regionOf("JA"), near = regionOf("BY1");
    for (int month : {5, 6, 7, 8}) {
        SCOPED_TRACE(months[month - 1]);
        loadMonth(month);
        for (int region : {home, near})
            for (int band : {1, 2}) {
                // Noon open and 3 o'clock closed together rule out a table that simply leaves the
                // band open all day in summer.
                EXPECT_TRUE(bandIsOpen(s, region, band, 12)) << region << " " << band;
                EXPECT_FALSE(bandIsOpen(s, region, band, 3)) << region << " " << band;
            }
    }
    loadMonth(1);
    // The counterpart to the summer months: in January the home region has no open hour at all on
    // 28 MHz.
    EXPECT_TRUE(openHours({home}, 1).empty());
}

TEST_F(ShippedData, FourteenToEuropeInTheWinterAfternoonAndTheSummerEvening) {
    // The list refers to an array that lives as long as this variable. Assigning a new braced list
    // to it later would leave it pointing at a temporary that is gone.
    const std::initializer_list<int> europe = {regionOf("SM"), regionOf("F"), regionOf("DL")};
    for (int month : {11, 12, 1, 2}) {
        SCOPED_TRACE(months[month - 1]);
        loadMonth(month);
        for (int region : europe) {
            // Both hour limits are included, so 16, 17, 18 and 19 must be open in each of the
            // three regions, while late morning at 11 must be closed.
            for (int hour = 16; hour <= 19; ++hour)
                EXPECT_TRUE(bandIsOpen(s, region, 3, hour)) << region << " " << hour;
            EXPECT_FALSE(bandIsOpen(s, region, 3, 11)) << region;
        }
    }
    for (int month : {6, 7}) {
        SCOPED_TRACE(months[month - 1]);
        loadMonth(month);
        for (int region : europe)
            for (int hour : {21, 22, 23})
                EXPECT_TRUE(bandIsOpen(s, region, 3, hour)) << region << " " << hour;
    }
}

TEST_F(ShippedData, SevenClosesToDistantRegionsSoonAfterSunriseInJapan) {
    const int europe = regionOf("DL"), northernEurope = regionOf("SM");
    const int americaEast = regionOf("WA1"), americaWest = regionOf("WA6");
    for (int month : {12, 1, 2}) {
        SCOPED_TRACE(months[month - 1]);
        loadMonth(month);
        // Open through the night to Europe and in the evening to North America.
        for (int hour : {23, 1, 4, 6}) EXPECT_TRUE(bandIsOpen(s, europe, 4, hour)) << hour;
        for (int hour : {20, 21, 22}) EXPECT_TRUE(bandIsOpen(s, northernEurope, 4, hour)) << hour;
        for (int region : {americaEast, americaWest})
            for (int hour : {17, 20}) EXPECT_TRUE(bandIsOpen(s, region, 4, hour)) << region << " " << hour;
        // Closed by day, from the morning on.
        for (int region : {europe, northernEurope, americaEast, americaWest})
            for (int hour : {10, 11, 12, 13})
                EXPECT_FALSE(bandIsOpen(s, region, 4, hour)) << region << " " << hour;
    }
}

TEST_F(ShippedData, TenMetresStaysMostlyClosedToTheNorthAndOpenTowardsAustralia) {
    const int europe = regionOf("DL"), siberia = regionOf("UA9A"), australia = regionOf("VK2");
    // Sums the open hours to Europe over the whole year. The limit of 12 averages one hour a month
    // but lets them gather in a few months.
    int northern = 0;
    for (int month = 1; month <= 12; ++month) {
        SCOPED_TRACE(months[month - 1]);
        loadMonth(month);
        northern += static_cast<int>(openHours({europe}, 1).size());
        // Australia is checked at one day and one night hour in every month, so the band can be
        // neither shut nor open round the clock there.
        EXPECT_TRUE(bandIsOpen(s, australia, 1, 11));
        EXPECT_FALSE(bandIsOpen(s, australia, 1, 2));
    }
    EXPECT_LE(northern, 12);
    loadMonth(6);
    // In June neither region may have a single open hour, since openHours merges both.
    EXPECT_TRUE(openHours({europe, siberia}, 1).empty());
    EXPECT_TRUE(openHours({regionOf("WA1"), regionOf("WA6")}, 1).empty());
    for (int month : {3, 10}) {
        loadMonth(month);
        EXPECT_FALSE(openHours({regionOf("WA6")}, 1).empty()) << months[month - 1];
    }
}

TEST_F(ShippedData, TheWabunConversationsAreAllKanaAndHoldInEveryMonth) {
    // SetUp loads only the countries, so the conversations must be loaded here. Both indices count
    // from 1: each conversation k has its texts at 1 to 4.
    loadWabunTexts(data);
    EXPECT_GE(data.wabunTextCount, 60);
    // Words that tie a text to one season.
    const std::string seasonal[] = {"ｻｸﾗ", "ﾀｲﾌｳ", "ｱｹﾏｼﾃ", "ﾂﾕ",       "ﾗｲﾈﾝ", "ﾕｷｶﾞ", "ｼﾓｶﾞ",
                                    "ｶﾌﾝ", "ｵﾎﾞﾝ", "ﾊﾅﾋﾞ",  "ﾈﾂﾁﾕｳｼﾖｳ", "ｺｳﾖｳ", "ｸｰﾗｰ", "ｽｽﾞｼｸ"};
    for (int k = 1; k <= data.wabunTextCount; ++k)
        for (int t = 1; t <= 4; ++t) {
            const std::string& text = data.wabunTexts[k][t];
            // Half-width kana are the single bytes 0xA1 to 0xDF in Shift-JIS. The loop below reads
            // them as unsigned char because a signed char would make them negative and fail the
            // range test.
            ASSERT_FALSE(text.empty()) << k << " " << t;
            // Sent in wabun, where a Latin letter would be read as kana.
            for (unsigned char c : text)
                ASSERT_TRUE((c >= 0xA1 && c <= 0xDF) || c == ' ' || c == '.' || (c >= '0' && c <= '9'))
                    << k << " " << t;
            // The words are UTF-8 in the source and the texts Shift-JIS, so without the conversion
            // find would never match and the check would pass on anything.
            for (const std::string& word : seasonal)
                EXPECT_EQ(text.find(platform::sjis(word.c_str())), std::string::npos)
                    << k << " " << t << " " << word;
        }
}

}  // namespace
