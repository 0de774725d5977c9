// The three result tables on the virtual machine with small country lists: what each page
// shows, in which colour, how the pages turn and that the main screen comes back.
#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <string>
#include <vector>

#include "band/dial.h"
#include "platform/input.h"
#include "platform/machine/machine.h"
#include "screen/main_screen_layout.h"
#include "state/core_state.h"
#include "support/test_machine.h"
#include "ui/function_keys.h"
#include "ui/result_screens.h"

namespace {

// The colours painted in a text row.
std::set<int> rowColours(int row) {
    std::set<int> colours;
    const std::uint8_t* pixels = machine::framebuffer();
    for (int y = (row - 1) * 16; y < row * 16; ++y)
        for (int x = 0; x < machine::screenWidth; ++x)
            if (pixels[y * machine::screenWidth + x] != 0)
                colours.insert(pixels[y * machine::screenWidth + x]);
    return colours;
}

struct Page {
    std::vector<std::string> rows;       // 1..30 as UTF-8 without trailing blanks, [0] unused
    std::vector<std::set<int>> colours;  // likewise
    // The first row from `from` on that holds the text, or 0.
    int rowWith(const std::string& text, int from = 1) const {
        for (int r = from; r <= 30; ++r)
            if (rows[r].find(text) != std::string::npos) return r;
        return 0;
    }
};

// Notes each page when its prompt is shown and answers it with the next keys: a character,
// or "F1" / "F12". When the answers run out it answers E. The page polls the key at the
// step boundary that sees its prompt, so each prompt is answered once.
struct PageReader : machine::InputSource {
    std::vector<std::vector<std::string>> answers;
    std::vector<Page> pages;

    double nextEventTime() override { return std::numeric_limits<double>::max(); }
    void deliverUntil(double) override {}
    void atStepBoundary() override {
        bool prompt = false;
        for (int r = 4; r <= 30; ++r)
            prompt = prompt || machine::textRowUtf8(r).find("何かキーを押してください") != std::string::npos;
        if (!prompt) return;
        Page page;
        page.rows.resize(31);
        page.colours.resize(31);
        for (int r = 1; r <= 30; ++r) {
            page.rows[r] = machine::textRowUtf8(r);
            page.rows[r].erase(page.rows[r].find_last_not_of(' ') + 1);
            page.colours[r] = rowColours(r);
        }
        const std::size_t n = pages.size();
        pages.push_back(std::move(page));
        for (const std::string& key : n < answers.size() ? answers[n] : std::vector<std::string>{"E"}) {
            if (key == "F1")
                machine::pressExtended(machine::scanF1);
            else if (key == "F12")
                machine::pressExtended(machine::scanF12);
            else
                machine::pressCharacter(key[0]);
        }
    }
};

class ResultScreens : public testing::Test {
protected:
    TestMachine tm{{.start = "2026-12-20 10:15:00"}};
    std::unique_ptr<CoreState> state = std::make_unique<CoreState>();
    CoreState& s = *state;
    std::unique_ptr<GameData> built = std::make_unique<GameData>();
    GameData& data = *built;
    PageReader reader;

    void SetUp() override {
        s.data = &data;
        s.operatorCall = "JA1ABC";
        s.startYear = 2026;
        s.startMonth = 12;
        s.startDay = 20;
    }

    // Countries 1..n with numbers 1..n, then the terminator.
    void countries(int n) {
        for (int i = 1; i <= n; ++i) addCountry(i, "P" + std::to_string(i), "Country " + std::to_string(i));
    }
    void addCountry(int number, const std::string& prefix, const std::string& name,
                    const std::string& difficulty = "") {
        CountryRecord& r = data.countries[++data.countryCount];
        r = {number, prefix, difficulty, 1, 1, 1, name};
        data.countries[data.countryCount + 1] = {0, "OWARI", "", 0, 0, 0, "END"};
    }

    void show(void (*screen)(CoreState&), std::vector<std::vector<std::string>> answers = {}) {
        reader.answers = std::move(answers);
        reader.pages.clear();
        machine::setInputSource(&reader);
        screen(s);
        machine::setInputSource(nullptr);
    }
};

const std::string totalsRule =
    "--------------------------------------------------------------------- DXCC --";

}  // namespace

TEST_F(ResultScreens, EmptyTablesShowZeroInEveryCountAndTotal) {
    countries(3);
    show(showCountryResults);
    ASSERT_EQ(reader.pages.size(), 1u);
    const Page& page = reader.pages[0];
    EXPECT_EQ(page.rows[1], "    *****ＤＸＣＣ交信結果***( 0:未交信 )******** OP:JA1ABC *******");
    EXPECT_EQ(page.rows[3], "  No. Prefix Country                   MHz 3.5   7  14  21  28  難易度");
    EXPECT_EQ(page.rows[4], "   1  P1     Country 1                       0   0   0   0   0");
    EXPECT_EQ(page.rows[6], "   3  P3     Country 3                       0   0   0   0   0");
    EXPECT_EQ(page.rows[7], totalsRule);
    EXPECT_EQ(page.rows[8], "      Total Country                          0   0   0   0   0           0");
    EXPECT_EQ(page.rows[10], " 何かキーを押してください，次を表示します （Ｅ：終了）");

    show(showCqZoneResults);
    ASSERT_EQ(reader.pages.size(), 1u);
    for (int z = 1; z <= 20; ++z) {
        char row[100];
        std::snprintf(row, sizeof row,
                      "    %3d       0   0   0   0   0             %3d       0   0   0   0   0", z, z + 20);
        EXPECT_EQ(reader.pages[0].rows[3 + z], row);
    }
    EXPECT_EQ(reader.pages[0].rows[25], " 何かキーを押してください，終了します");
}

// The columns run from 3.5 MHz (band index 5) to 28 MHz (band index 1).
TEST_F(ResultScreens, CountOnSevenMegahertzStandsInTheSecondColumnAndItsTotal) {
    countries(3);
    s.dxccWorked[4][2] = 3;
    s.cqWorked[4][22] = 1;
    s.ituWorked[1][61] = 2;
    show(showCountryResults);
    ASSERT_EQ(reader.pages.size(), 1u);
    EXPECT_EQ(reader.pages[0].rows[5], "   2  P2     Country 2                       0   3   0   0   0");
    EXPECT_EQ(reader.pages[0].rows[8],
              "      Total Country                          0   1   0   0   0           1");

    show(showCqZoneResults);
    EXPECT_EQ(reader.pages[0].rows[5],
              "      2       0   0   0   0   0              22       0   1   0   0   0");
    show(showItuZoneResults, {{"x"}});
    ASSERT_EQ(reader.pages.size(), 2u);
    EXPECT_EQ(reader.pages[1].rows[4],
              "      41       0   0   0   0   0              61       0   0   0   0   2");
}

// A country counts once in the overall total however many bands it was worked on.
TEST_F(ResultScreens, TotalsCountCountriesPerBandAndOverall) {
    countries(4);
    s.dxccWorked[1][1] = 1;
    s.dxccWorked[5][1] = 4;
    s.dxccWorked[1][3] = 2;
    show(showCountryResults);
    EXPECT_EQ(reader.pages[0].rows[9],
              "      Total Country                          1   0   0   0   2           2");
}

TEST_F(ResultScreens, RecordsSharingACountryNumberMakeOneRowUnderTheFirst) {
    addCountry(1, "P1", "One");
    addCountry(2, "UA9A", "Asiatic Russia", "B");
    addCountry(2, "UA9O", "Asiatic Russia");
    addCountry(2, "UA0F", "Asiatic Russia");
    addCountry(3, "P3", "Three");
    s.dxccWorked[3][2] = 1;
    show(showCountryResults);
    const Page& page = reader.pages[0];
    EXPECT_EQ(page.rows[5], "   2  UA9A   Asiatic Russia                  0   0   1   0   0   B");
    EXPECT_EQ(page.rows[6], "   3  P3     Three                           0   0   0   0   0");
    EXPECT_EQ(page.rowWith("UA9O"), 0);
    EXPECT_EQ(page.rows[7], totalsRule);
    EXPECT_EQ(page.rows[8], "      Total Country                          0   0   1   0   0           1");
}

// The station on the dial may be any record of its country: the row is its country's.
TEST_F(ResultScreens, CountryOfTheStationOnTheDialIsRed) {
    addCountry(1, "P1", "One");
    addCountry(2, "UA9A", "Asiatic Russia");
    addCountry(2, "UA9O", "Asiatic Russia");
    addCountry(3, "P3", "Three");
    s.station.dxCountry = 3;
    show(showCountryResults);
    const Page& page = reader.pages[0];
    EXPECT_EQ(page.colours[5], std::set<int>{meterNeedleColour}) << page.rows[5];
    for (int row : {4, 6, 7, 8})
        EXPECT_EQ(page.colours[row], std::set<int>{normalTextColour}) << page.rows[row];
}

// No station on the dial: the terminator's country number 0 is nobody's, so the totals stay white.
TEST_F(ResultScreens, WithNoStationOnTheDialNoRowIsRed) {
    countries(2);
    s.station.dxCountry = 0;
    show(showCountryResults);
    for (int row = 4; row <= 7; ++row)
        EXPECT_EQ(reader.pages[0].colours[row], std::set<int>{normalTextColour}) << reader.pages[0].rows[row];
}

// The row stays red as long as the game still names the station's country: F4 and F5 take
// the station off and forget it, so does the dial turned left, while turned right the dial
// leaves it until the next station is drawn.
TEST_F(ResultScreens, TheStationsRowStaysRedUntilAKeyForgetsItsCountry) {
    countries(3);
    const struct {
        const char* key;
        void (*press)(CoreState&);
        bool red;
    } keys[] = {
        {"F4, the mode", toggleMode, false},
        {"F5, the band", changeBand, false},
        {"the dial turned left", turnDialLeft, false},
        {"the dial turned right", turnDialRight, true},
    };
    for (const auto& k : keys) {
        SCOPED_TRACE(k.key);
        s.station = {"P3ABC", 3, false, 0};
        k.press(s);
        show(showCountryResults);
        const Page& page = reader.pages[0];
        const int row = page.rowWith("Country 3");
        ASSERT_NE(row, 0);
        EXPECT_EQ(page.colours[row], std::set<int>{k.red ? meterNeedleColour : normalTextColour})
            << page.rows[row];
    }
}

TEST_F(ResultScreens, NameLongerThan29ColumnsPushesItsCountsToTheNextRow) {
    addCountry(1, "P1", std::string(29, 'N'));
    addCountry(2, "P2", std::string(30, 'L'));
    addCountry(3, "P3", "Three");
    s.dxccWorked[2][2] = 7;
    show(showCountryResults);
    const Page& page = reader.pages[0];
    EXPECT_EQ(page.rows[4], "   1  P1     " + std::string(29, 'N') + "   0   0   0   0   0");
    EXPECT_EQ(page.rows[5], "   2  P2     " + std::string(30, 'L'));
    EXPECT_EQ(page.rows[6], std::string(42, ' ') + "   0   0   0   7   0");
    EXPECT_EQ(page.rows[7], "   3  P3     Three                           0   0   0   0   0");
}

// Pages of twenty rows run on until the list ends, past sixteen pages, and the totals line
// comes after the last country.
TEST_F(ResultScreens, LongListPagesOnToItsEndAndTheTotals) {
    countries(345);
    s.dxccWorked[3][345] = 1;
    show(showCountryResults, std::vector<std::vector<std::string>>(17, {"x"}));
    ASSERT_EQ(reader.pages.size(), 18u);
    EXPECT_EQ(reader.pages[0].rows[4].substr(0, 20), "   1  P1     Country");
    EXPECT_EQ(reader.pages[0].rows[23].substr(0, 20), "  20  P20    Country");
    EXPECT_EQ(reader.pages[16].rows[4].substr(0, 20), " 321  P321   Country");
    const Page& last = reader.pages[17];
    EXPECT_EQ(last.rows[4].substr(0, 20), " 341  P341   Country");
    EXPECT_EQ(last.rows[8], " 345  P345   Country 345                     0   0   1   0   0");
    EXPECT_EQ(last.rows[9], totalsRule);
    EXPECT_EQ(last.rows[10], "      Total Country                          0   0   1   0   0           1");
}

TEST_F(ResultScreens, EOnTheFirstPageLeavesEachScreenAtOnce) {
    countries(50);
    for (auto screen : {showCountryResults, showItuZoneResults})
        for (const char* key : {"e", "E"}) {
            show(screen, {{key}});
            EXPECT_EQ(reader.pages.size(), 1u) << key;
            EXPECT_NE(machine::textRowUtf8(1).find("OP: JA1ABC"), std::string::npos)
                << machine::textRowUtf8(1);
            EXPECT_NE(machine::textRowUtf8(24).find("説明"), std::string::npos);
        }
    // The CQ zones have one page, which any key leaves.
    show(showCqZoneResults, {{"x"}});
    EXPECT_EQ(reader.pages.size(), 1u);
}

TEST_F(ResultScreens, ItuThirdPageListsZones81To90AndLeavesTenRowsEmpty) {
    s.ituWorked[5][90] = 12;
    show(showItuZoneResults, {{"x"}, {"x"}, {"x"}});
    ASSERT_EQ(reader.pages.size(), 3u);
    const Page& third = reader.pages[2];
    EXPECT_EQ(third.rows[1], "    *****ＩＴＵゾーン交信結果***( 0:未交信 )***************");
    EXPECT_EQ(third.rows[4], "      81       0   0   0   0   0");
    EXPECT_EQ(third.rows[13], "      90      12   0   0   0   0");
    for (int row = 14; row <= 24; ++row) EXPECT_EQ(third.rows[row], "") << row;
    EXPECT_EQ(reader.pages[1].rows[23],
              "      60       0   0   0   0   0              80       0   0   0   0   0");
}

// F12 is no event on a page: it turns the page like any key and no storm pause comes. F1
// still changes the speed, and the next page keeps its place under the heads.
TEST_F(ResultScreens, F12TurnsThePageAndF1KeepsTheTableInPlace) {
    bool stormPaused = false;
    platform::onFunctionKey(platform::GameKey::f12, [&stormPaused] { stormPaused = true; });
    platform::enableFunctionKey(platform::GameKey::f12);
    platform::onFunctionKey(platform::GameKey::f1, [this] { speedUp(s); });
    platform::enableFunctionKey(platform::GameKey::f1);
    show(showItuZoneResults, {{"F1", "x"}, {"F12"}});
    ASSERT_EQ(reader.pages.size(), 3u);
    EXPECT_FALSE(stormPaused);
    EXPECT_EQ(s.sendSpeedCpm, 70);
    const Page& second = reader.pages[1];
    EXPECT_EQ(second.rows[1], "    *****ＩＴＵゾーン交信結果***( 0:未交信 )***************");
    EXPECT_EQ(second.rows[4].substr(0, 10), "      41  ");
    EXPECT_EQ(reader.pages[2].rows[4].substr(0, 10), "      81  ");
}
