// Whole English contacts keyed in real Morse: the station's texts in their order, its draws,
// the greeting and closing, the repeats after silence, and what ends up counted.
#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <string>
#include <vector>

#include "qso/contact_session.h"

namespace {

using namespace qso_test;

std::string cq(const std::vector<Sent>& sent) {
    std::string all;
    for (std::size_t i = 0; i < 7 && i < sent.size(); ++i) all += sent[i].text + "|";
    return all;
}

// The closing the station chose by the seconds of the clock when it sent it, from 10:15:00.
std::string closingAt(double time) {
    const int seconds = static_cast<int>(std::floor(time)) % 60;
    if (seconds <= 30) return " TNX FB QSO CU AGN 73 % E E     ";
    if (seconds <= 50) return " TKX FB QSO HPE CU AGN SN 73 % E E     ";
    return " TKX FB QSO HPE CU AGN SN CUD DX ES 73 % E E     ";
}

TEST(EnglishSessions, AContactAsAHamHoldsIt) {
    GameSession game("qso-english");
    ASSERT_EQ(game.run(std::string(opening) + callTheStation + holdTheContact + R"script(
# Worked to the end: calling again gets WKD B4 only.
until quiet
morse 20 "{DX} DE {OP} K" wordgap 12
until quiet
end
)script"),
              0)
        << game.read("transcript.txt");
    const std::string transcript = game.read("transcript.txt");
    const std::vector<Sent> sent = sentTexts(transcript);
    ASSERT_GE(sent.size(), 7u) << transcript;

    // The CQ: three times CQ, DE, the call three times and AR, at 900 + the call's last code.
    const std::string dx = sent[4].text.substr(0, sent[4].text.size() - 1);
    EXPECT_EQ(cq(sent), "CQ |CQ |CQ |DE |" + dx + " |" + dx + " |" + dx + " !|") << transcript;
    for (const Sent& s : sent) EXPECT_EQ(s.pitch, 900 + static_cast<unsigned char>(dx.back())) << s.text;

    const std::string calls = operatorCall + " DE " + dx;
    expectTexts(sent, 7,
                {"      ", calls + "  ", "  GM TNX FER CL UR RST (379|489|599) \\1", "  " + calls + " & ",
                 "   " + calls + " ", " MY NAME IS ([A-Z]+) \\1",
                 " RIG  [0-9A-Z]+ RNG [0-9]+ WTS ES ANT [0-9A-Z ]+", "  " + calls + " & ",
                 "  MY QTH IS [A-Z][A-Z .,&'()-]*   " + calls + " & ", "    " + calls},
                transcript);
    ASSERT_GE(sent.size(), 18u);
    EXPECT_EQ(sent[17].text, closingAt(sent[17].time));
    EXPECT_EQ(find(sent, " ES PSE SEND MY REPT "), sent.size()) << "the reply held 599";
    // Calling the worked station again.
    ASSERT_EQ(sent.size(), 19u) << transcript;
    EXPECT_EQ(sent[18].text, " WKD B4 73 ");

    EXPECT_NE(finalScreen(transcript).find("DXCC   1 CQ  1 ITU  1"), std::string::npos);
    expectOneCountedOn(game.read("data/" + operatorCall + ".QSO"), 3);  // 14 MHz
}

}  // namespace

namespace {

// Silence after the report gives two repeats, then the can't-copy sign-off: nothing is counted
// and the station stays on the frequency without calling, until the operator calls it again.
// A reply with no 9 in it brings the request for a report; silence after the information over
// ends with E10. In the evening the greeting is GE with TKX.
TEST(EnglishSessions, SilenceRepeatsThenGivesUpInBothWaits) {
    GameSession game("qso-english-silence");
    ASSERT_EQ(game.run(std::string(opening) + callTheStation + R"script(
until sent "SRI CNT CPY CU AGN 73" timeout 200
until quiet
wait 30
expect-not sent "CQ "
morse 20 "{DX} DE {OP} K" wordgap 12
until quiet
morse 20 "R R TNX K" wordgap 12
until quiet
until sent " SRI CNT CPY CU AGN 73  {OP} DE {DX} ! " timeout 200
wait 30
end
)script",
                       "2026-12-20 17:05:00"),
              0)
        << game.read("transcript.txt");
    const std::string transcript = game.read("transcript.txt");
    const std::vector<Sent> sent = sentTexts(transcript);
    ASSERT_GE(sent.size(), 7u) << transcript;
    const std::string dx = sent[4].text.substr(0, sent[4].text.size() - 1);
    const std::string calls = operatorCall + " DE " + dx;
    const std::string repeat = "  " + calls + " ! ";
    expectTexts(sent, 7,
                {"      ", calls + "  ", "  GE TKX FER CL UR RST ([0-9]+) \\1", "  " + calls + " & ", repeat,
                 repeat, " SRI CNT CPY CU AGN 73", repeat,
                 // Called again: a new contact, and this reply held no report.
                 "      ", calls + "  ", "  GE TKX FER CL UR RST ([0-9]+) \\1", "  " + calls + " & ",
                 "   " + calls + " ", " MY NAME IS .*", " RIG  .*", " ES PSE SEND MY REPT ",
                 "  " + calls + " & ", repeat, repeat, " SRI CNT CPY CU AGN 73  " + calls + " ! "},
                transcript);
    EXPECT_EQ(sent.size(), 7u + 20u) << "the abandoned station calls no CQ";
    EXPECT_NE(finalScreen(transcript).find("DXCC   0 CQ  0 ITU  0"), std::string::npos);
}

}  // namespace

namespace {

// Each question of the operator gets its answer, one over at a time; an over of one
// character gets SRI CNT COPY and the station waits again.
TEST(EnglishSessions, QuestionsAreAnsweredOneOverAtATime) {
    GameSession game("qso-english-questions");
    ASSERT_EQ(game.run(std::string(opening) + callTheStation + R"script(
morse 20 "R R UR 599 K" wordgap 12
until quiet
morse 20 "PSE QRA? K" wordgap 12
until quiet
morse 20 "RIG? K" wordgap 12
until quiet
morse 20 "?<AR>" wordgap 12
until quiet
morse 20 "PSE QSL K" wordgap 12
until quiet
morse 20 "QSL? K" wordgap 12
until quiet
morse 20 "QRA BK K" wordgap 12
until quiet
morse 20 "QTH BK K" wordgap 12
until quiet
morse 20 "88 E E" wordgap 12
until quiet
morse 20 "73 E E" wordgap 12
until screen "DXCC   1 CQ  1 ITU  1"
end
)script"),
              0)
        << game.read("transcript.txt");
    const std::string transcript = game.read("transcript.txt");
    const std::vector<Sent> sent = sentTexts(transcript);
    const std::string dx = sent[4].text.substr(0, sent[4].text.size() - 1);
    const std::string calls = operatorCall + " DE " + dx;
    const std::size_t from = 7 + 8;  // after the information over, which asks no report here
    ASSERT_GE(sent.size(), from + 8) << transcript;
    std::smatch name, rig, qth;
    const std::string& information = sent[7 + 5].text;
    ASSERT_TRUE(std::regex_match(information, name, std::regex(" MY NAME IS ([A-Z]+) .*"))) << information;
    ASSERT_TRUE(std::regex_match(sent[7 + 6].text, rig, std::regex(" RIG  (.*) ES ANT (.*)")))
        << sent[7 + 6].text;
    const std::vector<std::string> expected = {
        " R R MY NAME IS " + name[1].str() + "   " + name[1].str() + "   " + calls + " & ",
        "  MY RIG IS " + rig[1].str() + " ES ANT IS " + rig[2].str() + "  " + calls + " & ",
        " SRI CNT COPY  " + calls + " & ",
        " R R  WL QSL VIA BURO    " + calls + " & ",
        " R QSL   " + calls + " & ",
        " " + name[1].str() + " BK ",
    };
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(sent[from + i].text, expected[i]) << i;
    EXPECT_TRUE(std::regex_match(sent[from + 6].text, qth, std::regex(" ([A-Z][^a-z]*) BK ")))
        << sent[from + 6].text;
    EXPECT_EQ(sent[from + 7].text, "    " + calls);  // 88 closes
}

}  // namespace
