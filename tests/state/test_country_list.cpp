// The country list: loading with its checks, the record lookups and the call-sign rule.
#include <map>
#include <set>

#include "band/band_fixture.h"
#include "platform/files.h"
#include "platform/run.h"
#include "state/country_list.h"

namespace {

using band_test::BandTest;
using band_test::countryFile;
using band_test::expectedCall;
using band_test::Line;
using band_test::randomsOfSeed;
using band_test::smallList;

// Feeds country files, good and broken, to the loader and checks either the table it fills or the
// text of the fatal error, then tests call signs built from table records. Loading tests write
// country.dat through load(), which must return an empty string before the table is read.
// Call-sign tests skip the file, put records straight into the shared data with setRecord(), and
// compare buildCallSign() with the random numbers of a known seed. Table indices start at 1, while
// the vector of lines that makes a file starts at 0, so lines[1] is record 2.
class CountryList : public BandTest {
protected:
    // Gives the fatal error's text, or an empty string when the load went through. Each call
    // replaces country.dat, so one test can try several files in turn.
    std::string load(const std::string& file) {
        machine.writeFile("country.dat", file);
        return fatalMessageOf([this] { loadCountryList(data); });
    }

    // Sets only the two fields that the call-sign rule is tested on; countryCount and the home
    // index stay as they were.
    void setRecord(int index, int number, const std::string& prefix) {
        data.countries[index].countryNumber = number;
        data.countries[index].countryPrefix = prefix;
    }
};

TEST_F(CountryList, LoadsRecordsInFileOrderWithTheTerminatorAfterThem) {
    ASSERT_EQ(load(countryFile(smallList())), "");
    EXPECT_EQ(data.countryCount, 15);
    EXPECT_EQ(data.homeCountryIndex, 3);
    EXPECT_EQ(countryNumber(s, 2), 2);
    EXPECT_EQ(countryPrefix(s, 2), "KH6");
    EXPECT_EQ(countryDifficulty(s, 2), "B");
    EXPECT_EQ(countryCqZone(s, 2), 31);
    EXPECT_EQ(countryItuZone(s, 2), 61);
    EXPECT_EQ(countryRegion(s, 2), 14);
    EXPECT_EQ(countryName(s, 2), "Hawaii");
    EXPECT_EQ(countryDifficulty(s, 1), "");
    // The terminator is stored but not counted: with 15 countries it stands at index 16.
    EXPECT_EQ(countryPrefix(s, 16), "OWARI");
    // Index 0 and indices beyond the table are no country.
    for (int index : {0, -1, 401}) {
        EXPECT_EQ(countryNumber(s, index), 0);
        EXPECT_EQ(countryPrefix(s, index), "");
        EXPECT_EQ(countryName(s, index), "");
    }
    EXPECT_TRUE(platform::atEndOfFile());  // closed: the next file can be opened
}

TEST_F(CountryList, ItemsMaySpanLinesBeQuotedAndNumbersAreRounded) {
    std::vector<Line> lines = smallList();
    lines[0] = {"1.4", "DL", "", "14", "28", "8", "\"Germany, Fed. Rep.\""};
    std::string file = countryFile(lines);
    // The commas around KH6 are replaced, not kept, so here the line breaks alone must separate
    // the items.
    file.replace(file.find(",KH6,"), 5, "\r\nKH6\r\n");
    ASSERT_EQ(load(file), "");
    EXPECT_EQ(countryNumber(s, 1), 1);
    EXPECT_EQ(countryName(s, 1), "Germany, Fed. Rep.");
    EXPECT_EQ(countryPrefix(s, 2), "KH6");
}

TEST_F(CountryList, TheHomeIndexFollowsTheLastJaRecord) {
    std::vector<Line> lines = smallList();
    // The added JA record becomes number 1 and pushes the list's own from 3 to 4; the later one
    // must win.
    lines.insert(lines.begin(), {"151", "JA", "", "25", "45", "1", "Japan"});
    ASSERT_EQ(load(countryFile(lines)), "");
    EXPECT_EQ(data.homeCountryIndex, 4);
}

TEST_F(CountryList, AFullTableOf399CountriesLoadsAndOneMoreIsRefused) {
    // The filler goes after the small list, so the twelve home records keep their places. 399
    // countries leave index 400 for the terminator; a 400th country would take that place.
    std::vector<Line> lines = smallList();
    while (lines.size() < 399) lines.push_back({"200", "W", "", "5", "8", "16", "United States"});
    ASSERT_EQ(load(countryFile(lines)), "");
    EXPECT_EQ(data.countryCount, 399);
    EXPECT_EQ(countryPrefix(s, 400), "OWARI");

    lines.push_back({"200", "W", "", "5", "8", "16", "United States"});
    EXPECT_EQ(load(countryFile(lines)),
              "country.dat: record 400 (prefix \"W\"): more than 399 countries, or the \"OWARI\" record is "
              "missing");
}

TEST_F(CountryList, AFieldOutsideItsRangeOrNoNumberEndsTheStartUpNamingRecordAndField) {
    // The value 1e30 fits no int, so its message shows that the range is checked on the
    // floating-point value. "0x10" must be refused as text: read as hexadecimal it would be 16,
    // which lies inside 1..18.
    const struct {
        int field;
        const char* value;
        const char* message;
    } cases[] = {
        {0, "0", "country number 0 is outside 1..350"},
        {0, "351", "country number 351 is outside 1..350"},
        {0, "1e30", "country number 1000000000000000019884624838656 is outside 1..350"},
        {0, "JA", "country number is not a number"},
        {0, "1AAAA", "country number is not a number"},
        {3, "21x", "CQ zone is not a number"},
        {4, "x", "ITU zone is not a number"},
        {5, "0x10", "region is not a number"},
        {3, "41", "CQ zone 41 is outside 1..40"},
        {3, "0", "CQ zone 0 is outside 1..40"},
        {4, "91", "ITU zone 91 is outside 1..90"},
        {4, "-3", "ITU zone -3 is outside 1..90"},
        {5, "19", "region 19 is outside 1..18"},
        {5, "0", "region 0 is outside 1..18"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        std::vector<Line> lines = smallList();
        // Indexed by the item's position in a record; the null entries are the prefix and the
        // difficulty, which no case may select.
        std::string* fields[] = {&lines[1].number, nullptr,           nullptr,
                                 &lines[1].cqZone, &lines[1].ituZone, &lines[1].region};
        *fields[c.field] = c.value;
        EXPECT_EQ(load(countryFile(lines)),
                  std::string("country.dat: record 2 (prefix \"KH6\"): ") + c.message);
    }
}

TEST_F(CountryList, AFileWithoutTheTerminatorSaysThatRecordIsMissing) {
    EXPECT_EQ(load(countryFile(smallList(), false)),
              "country.dat: the \"OWARI\" record is missing: the file ends after record 15");
    // The last record stops after its fourth item. The message must name the missing ITU zone, not
    // complain about the zeros before it.
    EXPECT_EQ(load(countryFile(smallList(), false) + "0,OWARI,,0"),
              "country.dat: record 16 (prefix \"OWARI\"), ITU zone: the file ends before it");
}

TEST_F(CountryList, TheTwelveHomeRecordsMustStandTogetherFromJa) {
    std::vector<Line> lines = smallList();
    lines.erase(lines.begin() + 2);  // no JA
    EXPECT_EQ(load(countryFile(lines)), "country.dat: no record with prefix \"JA\"");

    lines = smallList();
    // Fifteen records become 13, and from JA at record 3 to record 13 there are only 11.
    lines.erase(lines.end() - 1);
    lines.erase(lines.end() - 1);  // JR and the country after it: only eleven from JA
    EXPECT_EQ(
        load(countryFile(lines)),
        "country.dat: the home country needs 12 records from \"JA\" (record 3), the list ends at record 13");

    lines = smallList();
    // lines[8] is record 9, inside the home block of records 3 to 14, where one foreign number is
    // enough to refuse the file.
    lines[8].number = "150";
    EXPECT_EQ(
        load(countryFile(lines)),
        "country.dat: record 9 (prefix \"JJ\"): a home-country record needs country number 151, not 150");
}

TEST_F(CountryList, AFileThatEndsBeforeTheTerminatorIsCompleteEndsTheStartUp) {
    const std::string shortFile = load(countryFile(smallList(), false) + "0,OWARI,,0,0");
    EXPECT_NE(shortFile.find("country.dat"), std::string::npos) << shortFile;

    std::filesystem::remove(machine.dataDir() / "country.dat");
    const std::string missing = fatalMessageOf([this] { loadCountryList(data); });
    EXPECT_NE(missing.find("country.dat"), std::string::npos) << missing;
}

// buildCallSign against the rules stated independently in band_fixture.h, over many seeds:
// the same call, and exactly as many random numbers taken.
TEST_F(CountryList, CallSignsFollowTheRulesAndTakeTheirRandomNumbersInOrder) {
    // Number and prefix vary separately because the rule depends on both: JR appears under 151 and
    // under 20.
    const struct {
        int number;
        const char* prefix;
    } records[] = {{151, "JA"}, {151, "JR"},  {20, "JR"},    {300, "K"},     {14, "DL"}, {1, "KH6"},
                   {2, "VP2E"}, {3, "3D2CR"}, {4, "4U1ITU"}, {5, "TOOLONG"}, {6, ""},    {0, ""}};
    for (const auto& r : records) {
        setRecord(1, r.number, r.prefix);
        for (int seed = 0; seed < 300; ++seed) {
            SCOPED_TRACE(std::string(r.prefix) + " seed " + std::to_string(seed));
            const std::vector<double> values = randomsOfSeed(seed, 20);
            const auto expected = expectedCall(r.number, r.prefix, values);
            ASSERT_EQ(buildCallSign(s, 1), expected.call);
            // The next number drawn must be the one right after those the rules used: if they used
            // 4, it is values[4]. One draw too many or too few would shift all later random
            // events.
            ASSERT_EQ(platform::random(), values[expected.used]);
        }
    }
}

// An empty call still uses up its random numbers, so the sequence goes on as it would after a real
// record.
TEST_F(CountryList, IndexZeroDrawsAsUsualAndGivesNoStation) {
    const std::vector<double> values = randomsOfSeed(7, 20);
    EXPECT_EQ(buildCallSign(s, 0), "");
    EXPECT_EQ(platform::random(), values[expectedCall(0, "", values).used]);
}

TEST_F(CountryList, SuffixShapes) {
    setRecord(1, 151, "JA");
    setRecord(2, 151, "JE");
    setRecord(3, 200, "JE");
    std::map<int, std::map<std::size_t, int>> lengths;
    std::set<char> letters, digits;
    platform::randomize(1);
    for (int i = 0; i < 5000; ++i) {
        for (int index = 1; index <= 3; ++index) {
            const std::string call = buildCallSign(s, index);
            ++lengths[index][call.size()];
            // With a two-letter prefix the digit is at position 2 and the suffix starts at 3, so 5
            // characters mean two suffix letters and 6 mean three.
            digits.insert(call[2]);
            for (char c : call.substr(3)) letters.insert(c);
            if (call.size() == 6) {
                EXPECT_NE(call.substr(3, 2), "QR");
            }
        }
    }
    // JA gives JA1AB and JA1ABC shapes, one in five with two letters; the other home prefix
    // always three; the same prefix under another number follows the 1-in-5 rule again.
    EXPECT_NEAR(lengths[1][5] / 5000.0, 0.2, 0.02);
    EXPECT_EQ(lengths[1][5] + lengths[1][6], 5000);
    EXPECT_EQ(lengths[2][6], 5000);
    // Over 5000 calls a one-in-five share has a standard deviation of about 0.006, so 0.02 is a
    // wide margin, and the fixed seed makes the result repeatable.
    EXPECT_NEAR(lengths[3][5] / 5000.0, 0.2, 0.02);
    // A letter is 'A' plus the whole part of a random number times 25, at most 24, which ends at
    // 'Y'.
    EXPECT_EQ(letters.size(), 25u);
    EXPECT_FALSE(letters.count('Z'));
    EXPECT_EQ(digits, (std::set<char>{'1', '2', '3', '4', '5', '6', '7', '8', '9'}));
}

// Q then R, S or T: only the second letter is drawn again, the Q stays.
TEST_F(CountryList, AQGroupRedrawsOnlyItsSecondLetter) {
    // JE under 151 always gets three letters, so the draws have fixed places: v[1] and v[2] are
    // the first two letters and v[3] is the redraw. For example 0.65 * 25 = 16.25 gives 'Q' and
    // 0.70 * 25 = 17.5 gives 'R'.
    setRecord(1, 151, "JE");
    int found = 0;
    for (int seed = 0; seed < 20000 && found < 3; ++seed) {
        const std::vector<double> v = randomsOfSeed(seed, 6);
        const char first = static_cast<char>('A' + static_cast<int>(v[1] * 25));
        const char second = static_cast<char>('A' + static_cast<int>(v[2] * 25));
        if (first != 'Q' || (second != 'R' && second != 'S' && second != 'T')) continue;
        ++found;
        const char redrawn = static_cast<char>('A' + static_cast<int>(v[3] * 25));
        const std::string call = buildCallSign(s, 1);
        ASSERT_EQ(call.size(), 6u);
        EXPECT_EQ(call[3], 'Q');
        // If the redraw is again R, S or T, the final letter is left unchecked here.
        if (redrawn != 'R' && redrawn != 'S' && redrawn != 'T') {
            EXPECT_EQ(call[4], redrawn) << call;
        }
    }
    // About one seed in 208 gives such a pair; without this check the loop could skip them all and
    // still pass.
    EXPECT_EQ(found, 3);
}

}  // namespace
