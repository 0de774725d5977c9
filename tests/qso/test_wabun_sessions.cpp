// Whole wabun contacts on 7 MHz with Japanese stations, the questions keyed in kana between
// ホレ and ラタ.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "qso/contact_session.h"

namespace {

using namespace qso_test;

std::string dxOf(const std::vector<Sent>& sent) {
    const std::size_t at = find(sent, "@ DE ");
    return at + 1 < sent.size() ? sent[at + 1].text.substr(0, sent[at + 1].text.size() - 1) : "";
}

TEST(WabunSessions, AContactOn7MHzWithKanaQuestions) {
    GameSession game("qso-wabun");
    ASSERT_EQ(game.run(std::string(opening) + toWabunOn7MHz + callTheStation + R"script(
morse 20 "R R TNX K" wordgap 12
until quiet
morse 20 "<HO> ｵﾅﾏｴﾊ <RA> K" wordgap 12
until quiet
morse 20 "<HO> ﾄﾞｺ <RA> K" wordgap 12
until quiet
morse 20 "<HO> ｶｰﾄﾞ <RA> K" wordgap 12
until quiet
morse 20 "<HO> ﾅﾏｴﾊ BK <RA> K" wordgap 12
until quiet
morse 20 "<HO> ｼﾞﾕｳｼﾖ BK <RA> K" wordgap 12
until quiet
morse 20 "<HO> ｻﾖｳﾅﾗ <RA> K" wordgap 12
until quiet
morse 20 "73 E E" wordgap 12
until screen "DXCC   1 CQ  1 ITU  1"
end
)script"),
              0)
        << game.read("transcript.txt");
    const std::string transcript = game.read("transcript.txt");
    const std::vector<Sent> sent = sentTexts(transcript);
    const std::string dx = dxOf(sent);
    ASSERT_TRUE(std::regex_match(dx, std::regex("J[A-S][1-9][A-Z]{3}"))) << transcript;
    const std::size_t from = find(sent, dx + " !") + 1;
    const std::string calls = operatorCall + " DE " + dx;
    // The transcript is UTF-8, which regex classes cannot take apart: a name or a town is
    // a word without blanks.
    const std::string kana = "[^ ]+";
    const std::string name = "(" + kana + ")", town = "(" + kana + ")";
    expectTexts(sent, from,
                {"      ", calls + " @ ", "  ｵﾊﾖｳｺﾞｻﾞｲﾏｽ ｿﾁﾗﾉ ｼﾝｺﾞｳﾊ ([0-9]+) \\1 ﾃﾞｽ.",
                 " \\* " + calls + " & ", "   " + calls + " @", " ﾅﾏｴﾊ " + name + " \\1 ﾃﾞｽ. ",
                 " ﾘｸﾞﾊ .+ ｱﾝﾃﾅﾊ .+ ﾃﾞｽ.  \\* ", " " + calls + " & ",
                 " R ﾅﾏｴﾊ " + name + "   \\1  ﾃﾞｽ \\* " + calls + " & ",
                 "  ｼﾞｭｳｼﾖﾊ " + town + "  \\1 ﾃﾞｽ \\*  " + calls + " & ",
                 " ｶｰﾄﾞﾊ ﾋﾞﾕｳﾛｳ ﾃﾞ ｵｸﾘﾏｽ  \\*   " + calls + " & ", " " + kana + " BK ", " " + kana + " BK ",
                 "   " + calls + " @"},
                transcript);
    // The short answers name the operator and the town of the long ones.
    ASSERT_GE(sent.size(), from + 15) << transcript;
    std::smatch m;
    const std::string qra = sent[from + 8].text, qth = sent[from + 9].text;
    ASSERT_TRUE(std::regex_search(qra, m, std::regex("ﾅﾏｴﾊ (" + kana + ")")));
    EXPECT_EQ(sent[from + 11].text, " " + m[1].str() + " BK ");
    ASSERT_TRUE(std::regex_search(qth, m, std::regex("ｼﾖﾊ (" + kana + ")")));
    EXPECT_EQ(sent[from + 12].text, " " + m[1].str() + " BK ");
    EXPECT_TRUE(std::regex_match(sent[from + 14].text, std::regex(" .* 73 % E E     ")))
        << sent[from + 14].text;
    expectOneCountedOn(game.read("data/" + operatorCall + ".QSO"), 4);  // 7 MHz
}

}  // namespace

namespace {

// Silence after the report: W4, W4, then W5 and the contact is abandoned; the silent station
// can be called again, and silence after the information over ends with W10. A reply without
// any 9 brings no request for a report. At noon the greeting is ｺﾝﾆﾁﾜ.
TEST(WabunSessions, SilenceRepeatsThenGivesUpInBothWaits) {
    GameSession game("qso-wabun-silence");
    ASSERT_EQ(game.run(std::string(opening) + toWabunOn7MHz + callTheStation + R"script(
until sent "ﾜｶﾗﾅｸﾅﾘﾏｼﾀ　ﾏﾀｵｱｲｼﾏｼﾖｳ" timeout 200
until quiet
wait 30
expect-not sent "CQ "
morse 20 "{DX} DE {OP} K" wordgap 12
until quiet
morse 20 "R R TNX K" wordgap 12
until quiet
until sent "ﾜｶﾗﾅｸﾅﾘﾏｼﾀ　ﾏﾀﾖﾛｼｸ" timeout 200
wait 30
end
)script",
                       "2026-12-20 12:30:00"),
              0)
        << game.read("transcript.txt");
    const std::string transcript = game.read("transcript.txt");
    const std::vector<Sent> sent = sentTexts(transcript);
    const std::string dx = dxOf(sent);
    const std::size_t from = find(sent, dx + " !") + 1;
    const std::string calls = operatorCall + " DE " + dx;
    const std::string repeat = "  " + calls + " ! ";
    const std::string greeting = "  ｺﾝﾆﾁﾜ ｿﾁﾗﾉ ｼﾝｺﾞｳﾊ ([0-9]+) \\1 ﾃﾞｽ.";
    expectTexts(sent, from,
                {"      ", calls + " @ ", greeting, " \\* " + calls + " & ", repeat, repeat,
                 " @ ﾜｶﾗﾅｸﾅﾘﾏｼﾀ　ﾏﾀｵｱｲｼﾏｼﾖｳ  \\* " + calls + " ! ", "      ", calls + " @ ", greeting,
                 " \\* " + calls + " & ", "   " + calls + " @", " ﾅﾏｴﾊ .*", " ﾘｸﾞﾊ .*", " " + calls + " & ",
                 repeat, repeat, " @ ﾜｶﾗﾅｸﾅﾘﾏｼﾀ　ﾏﾀﾖﾛｼｸ  \\* " + calls + " 73 "},
                transcript);
    EXPECT_EQ(sent.size(), from + 18) << "the abandoned station calls no CQ";
    EXPECT_NE(finalScreen(transcript).find("DXCC   0 CQ  0 ITU  0"), std::string::npos);
}

}  // namespace
