// What the operator's over asks for, and the texts that depend on the hour, the clock's
// seconds and the station's profile.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/text.h"
#include "qso/english_exchange.h"
#include "qso/keywords.h"
#include "qso/wabun_exchange.h"
#include "state/core_state.h"

namespace {

using platform::sjis;

// Both tables below share this shape. Overs are given in capitals because englishKeyword and
// wabunKeyword are called directly here; lower case is tried through the parsing functions.
struct KeywordCase {
    std::string over;
    OverKeyword keyword;
};

TEST(Keywords, EnglishOvers) {
    // Several rows hold two signs at once and so fix the order of the rules: "PSE QRA? BK " has
    // the question and the BK, and the question wins. The blank at the end counts too: "QRA BK "
    // is qraBk, while the same over without it is none.
    const std::vector<KeywordCase> cases = {
        {"", OverKeyword::notCopied},
        {"?", OverKeyword::notCopied},
        {"  ", OverKeyword::none},  // two blanks are no longer "at most one character"
        {"TNX 73 ", OverKeyword::qsoEnd},
        {"QTH? 73 ", OverKeyword::qsoEnd},  // the sign-off comes before the question
        {"88 ES GL ", OverKeyword::qsoEnd},
        {"QSL? ", OverKeyword::okQsl},
        {"UR QSL ? ", OverKeyword::okQsl},
        {"PSE QRA? BK ", OverKeyword::qraQuestion},
        {"QRA PSE ", OverKeyword::qraQuestion},
        {"RIG? ", OverKeyword::rigQuestion},
        {"PSE RIG ", OverKeyword::rigQuestion},
        {"QTH? ", OverKeyword::qthQuestion},
        {"QTH PSE ", OverKeyword::qthQuestion},
        {"PSE QSL ", OverKeyword::pseQsl},
        {"QRA BK ", OverKeyword::qraBk},
        {"QTH BK ", OverKeyword::qthBk},
        {"QRA BK", OverKeyword::none},  // BK must stand between blanks
        {"R R TNX ", OverKeyword::none},
        {"UR RST 599 ", OverKeyword::none},
    };
    // The quotes in the message make blanks visible, so a failure tells the empty over from the
    // one of two blanks.
    for (const KeywordCase& c : cases) EXPECT_EQ(englishKeyword(c.over), c.keyword) << '"' << c.over << '"';
}

TEST(Keywords, WabunOvers) {
    // The kana go through sjis because a half-width kana is one byte in Shift-JIS but three in
    // UTF-8. Only so is the single ﾈ an over of one character, which counts as not copied.
    const std::vector<KeywordCase> cases = {
        {"", OverKeyword::notCopied},
        {sjis("ﾈ"), OverKeyword::notCopied},
        {sjis("ﾎﾚ ｻﾖｳﾅﾗ ﾗﾀ "), OverKeyword::qsoEnd},
        {"TNX 88 ", OverKeyword::qsoEnd},
        {sjis("ﾎﾚ ｶｰﾄﾞ ｦ ｵｸﾘﾏｽ ﾗﾀ "), OverKeyword::pseQsl},
        {sjis("ﾎﾚ ｵﾅﾏｴﾊ ﾊﾜ ﾗﾀ "), OverKeyword::qraQuestion},  // the question wins over the short form
        {sjis("ﾎﾚ ｵﾄﾞｺ ﾗﾀ "), OverKeyword::qthQuestion},
        {"PSE QSL ", OverKeyword::pseQsl},
        {sjis("ﾎﾚ ﾅﾏｴﾊ ﾊﾜ ﾗﾀ "), OverKeyword::qraBk},
        {sjis("ﾎﾚ ｼﾞﾕｳｼﾖ ﾊﾜ ﾗﾀ "), OverKeyword::qthBk},
        {sjis("ﾎﾚ ﾅﾏｴﾊ ﾗﾀ "), OverKeyword::none},
        {sjis("ﾎﾚ ｼﾞｭｳｼﾖ ﾊﾜ ﾗﾀ "), OverKeyword::none},  // the small ｭ is not the keyword's word
        {"QRA? ", OverKeyword::none},                   // no English questions in a kana contact
        {"RIG? ", OverKeyword::none},
    };
    for (const KeywordCase& c : cases) EXPECT_EQ(wabunKeyword(c.over), c.keyword) << platform::toUtf8(c.over);
}

// The parsers rewrite operatorText in place and leave their result in overKeyword. The second call
// works on the same state, so it must also replace the qthQuestion left by the first.
TEST(Keywords, ParsingPutsTheOverInCapitals) {
    auto s = std::make_unique<CoreState>();
    s->operatorText = "qth? k ";
    parseEnglishKeyword(*s);
    EXPECT_EQ(s->operatorText, "QTH? K ");
    EXPECT_EQ(s->overKeyword, OverKeyword::qthQuestion);
    // Half-width kana bytes lie above the ASCII range, and putting the over in capitals must leave
    // them as they are.
    s->operatorText = "pse qsl " + sjis("ﾗﾀ");
    parseWabunKeyword(*s);
    EXPECT_EQ(s->operatorText, "PSE QSL " + sjis("ﾗﾀ"));
    EXPECT_EQ(s->overKeyword, OverKeyword::pseQsl);
}

// A 9 anywhere, or a report in cut numbers, is the report; nothing else is.
TEST(StationTexts, TheReplyHoldsAReportWithANineOrInCutNumbers) {
    // The 9 may stand in any word, so JA9ABC passes though it is a call, while 578 has neither a 9
    // nor an N. Without a 9, 5NN and 55N pass, but 6NN, NNN and the four characters of 5NNN do
    // not.
    const struct {
        const char* over;
        bool report;
    } cases[] = {
        {"R R UR 599 K", true}, {"UR 5NN 5NN K", true},    {"UR 55N K", true},  {"ur 5nn k", true},
        {"RST 5N9", true},      {"RST 578 K", false},      {"UR 6NN K", false}, {"UR 5NNN K", false},
        {"UR NNN K", false},    {"TNX FER CALL K", false}, {"R R K", false},    {"JA9ABC K", true},
    };
    for (const auto& c : cases) EXPECT_EQ(replyHoldsReport(c.over), c.report) << c.over;
}

TEST(StationTexts, GreetingByTheHourAtStartUp) {
    struct Case {
        int hour;
        const char* english;
        const char* wabun;
    };
    // The hours stand on both sides of each change: 11 and 12, 16 and 17. Hour 24 must still give
    // the evening greeting.
    const std::vector<Case> cases = {
        {0, "  GM TNX FER CL UR RST ", "  ｵﾊﾖｳｺﾞｻﾞｲﾏｽ ｿﾁﾗﾉ ｼﾝｺﾞｳﾊ "},
        {11, "  GM TNX FER CL UR RST ", "  ｵﾊﾖｳｺﾞｻﾞｲﾏｽ ｿﾁﾗﾉ ｼﾝｺﾞｳﾊ "},
        {12, "  GA TNX FER CL UR RST ", "  ｺﾝﾆﾁﾜ ｿﾁﾗﾉ ｼﾝｺﾞｳﾊ "},
        {16, "  GA TNX FER CL UR RST ", "  ｺﾝﾆﾁﾜ ｿﾁﾗﾉ ｼﾝｺﾞｳﾊ "},
        {17, "  GE TKX FER CL UR RST ", "  ｺﾝﾊﾞﾝﾜ ｿﾁﾗﾉ ｼﾝｺﾞｳﾊ "},
        {23, "  GE TKX FER CL UR RST ", "  ｺﾝﾊﾞﾝﾜ ｿﾁﾗﾉ ｼﾝｺﾞｳﾊ "},
        {24, "  GE TKX FER CL UR RST ", "  ｺﾝﾊﾞﾝﾜ ｿﾁﾗﾉ ｼﾝｺﾞｳﾊ "},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(englishGreeting(c.hour), c.english) << c.hour;
        // The table keeps its kana in UTF-8, so they are converted here before the comparison.
        EXPECT_EQ(wabunGreeting(c.hour), sjis(c.wabun)) << c.hour;
    }
}

TEST(StationTexts, ClosingByTheClocksSeconds) {
    const std::string english[] = {" TNX FB QSO CU AGN 73 % E E     ",
                                   " TKX FB QSO HPE CU AGN SN 73 % E E     ",
                                   " TKX FB QSO HPE CU AGN SN CUD DX ES 73 % E E     "};
    // Same order as the English texts, since one index picks from both. The second text has a
    // full-width blank between its two sentences, which is easily lost when editing.
    const std::string wabun[] = {sjis(" ｱﾘｶﾞﾄｳｺﾞｻﾞｲﾏｼﾀ ﾏﾀｵｱｲｼﾏｼﾖｳ 73 % E E     "),
                                 sjis(" ｺﾝｺﾞﾄﾓﾖﾛｼｸｵﾈｶﾞｲｼﾏｽ　ﾏﾀｵｱｲｼﾏｼﾖｳ 73 % E E     "),
                                 sjis(" ﾎﾝｼﾞﾂﾊ ｱﾘｶﾞﾄｳｺﾞｻﾞｲﾏｼﾀ ｷｺｴﾃｲﾏｼﾀﾗﾖﾛｼｸ 73 % E E     ")};
    // Pairs of seconds and text index, at both ends of each range: 30 still gives text 0, 31 gives
    // text 1, and 51 gives text 2.
    const std::vector<std::pair<int, int>> cases = {{0, 0}, {30, 0}, {31, 1}, {50, 1}, {51, 2}, {59, 2}};
    for (const auto& [seconds, text] : cases) {
        EXPECT_EQ(englishClosing(seconds), english[text]) << seconds;
        EXPECT_EQ(wabunClosing(seconds), wabun[text]) << seconds;
    }
}

// A station with a known profile, so that whole answers can be compared. The pointers are declared
// before the references bound to them, because members are initialised in that order.
class Answers : public testing::Test {
protected:
    void SetUp() override {
        data.countries[7].countryName = "Argentina";
        // The answers receive only the state, so the country name is reached through this pointer
        // and the index in dxCountry.
        s.data = &data;
        s.station.dxCountry = 7;
        s.callerCall = "JH1XYZ";
        s.calledCall = "LU5DBP";
        s.dxName = "BOB";
        s.dxRig = "807S RNG 20 WTS";
        s.dxAntenna = "12MH DP";
        s.dxQth = sjis("ｵﾀﾙ");
    }
    std::unique_ptr<CoreState> state = std::make_unique<CoreState>();
    CoreState& s = *state;
    std::unique_ptr<GameData> built = std::make_unique<GameData>();
    GameData& data = *built;
};

TEST_F(Answers, TheLocationIsTheCountryInCapitals) {
    // The place comes from the country record, not from dxQth, which holds kana here. The full
    // answer closes with both calls, the operator's first; the BK form is the place and BK alone.
    EXPECT_EQ(englishAnswer(s, OverKeyword::qthQuestion), "  MY QTH IS ARGENTINA   JH1XYZ DE LU5DBP & ");
    EXPECT_EQ(englishAnswer(s, OverKeyword::qthBk), " ARGENTINA BK ");
}

TEST_F(Answers, KeywordsWithoutAnAnswerLeadToTheClosing) {
    for (const OverKeyword keyword : {OverKeyword::qsoEnd, OverKeyword::none}) {
        // A result that tests false means there is no answer to send.
        EXPECT_FALSE(englishAnswer(s, keyword)) << static_cast<int>(keyword);
        EXPECT_FALSE(wabunAnswer(s, keyword)) << static_cast<int>(keyword);
    }
    // A kana contact has no answer about the rig nor an OK for the card.
    EXPECT_FALSE(wabunAnswer(s, OverKeyword::rigQuestion));
    EXPECT_FALSE(wabunAnswer(s, OverKeyword::okQsl));
    // The rig keyword refused above does have an English answer. Range and power come along
    // because dxRig holds them in one string.
    EXPECT_EQ(englishAnswer(s, OverKeyword::rigQuestion),
              "  MY RIG IS 807S RNG 20 WTS ES ANT IS 12MH DP  JH1XYZ DE LU5DBP & ");
    // The kana answer takes dxQth and says it twice. It spells the word with the small ｭ, unlike
    // the keyword wabunKeyword looks for, so the two spellings must not be made alike.
    EXPECT_EQ(wabunAnswer(s, OverKeyword::qthQuestion),
              sjis("  ｼﾞｭｳｼﾖﾊ ｵﾀﾙ  ｵﾀﾙ ﾃﾞｽ *  JH1XYZ DE LU5DBP & "));
}

}  // namespace
