// The last contact's texts as the page shows them: a station's words run on into one line
// until its over ends, every over of the operator is a line, and a contact replaces the last
// one only when something was sent in it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "logbook/contact_texts.h"
#include "state/core_state.h"

namespace {

std::vector<std::string> shown(const std::vector<SentText>& lines) {
    std::vector<std::string> out;
    for (const SentText& l : lines)
        out.push_back((l.byOperator ? "OP:" : std::to_string(l.pitchHz) + ":") + l.text);
    return out;
}

TEST(ContactTexts, AStationRunsOnUntilItsOverEnds) {
    const struct {
        std::vector<SentText> sent;
        std::vector<std::string> lines;
    } cases[] = {
        {{{false, 900, "CQ "},
          {false, 900, "CQ "},
          {false, 900, "DE "},
          {false, 900, "JA1ZZZ "},
          {false, 900, "!"}},
         {"900:CQ CQ DE JA1ZZZ !"}},
        {{{false, 900, "CQ !"}, {false, 900, "CQ !"}}, {"900:CQ !", "900:CQ !"}},
        {{{false, 900, "UR 599 K "}, {false, 900, "  "}}, {"900:UR 599 K ", "900:  "}},
        {{{false, 900, "QRZ? "}, {false, 900, "DE JA1ZZZ"}}, {"900:QRZ? DE JA1ZZZ"}},
        {{{false, 900, "TNX FB OK "}, {false, 900, "73"}}, {"900:TNX FB OK 73"}},
        {{{false, 900, "73 "}, {false, 950, "73 "}}, {"900:73 ", "950:73 "}},
        {{{false, 900, "DE "}, {true, 0, "R R "}, {true, 0, "73 "}, {false, 900, "TU "}},
         {"900:DE ", "OP:R R ", "OP:73 ", "900:TU "}},
        {{{false, 900, "SK &"}, {false, 900, "E E %"}, {false, 900, "X"}},
         {"900:SK &", "900:E E %", "900:X"}},
    };
    for (const auto& c : cases) {
        std::vector<SentText> lines;
        for (const SentText& t : c.sent) addSentText(lines, t);
        EXPECT_EQ(shown(lines), c.lines);
    }
    EXPECT_EQ(shownSigns("CQ DE JA1ZZZ ! BK & 73 % @ﾄﾞｺ*"), "CQ DE JA1ZZZ AR BK KN 73 SK <HO>ﾄﾞｺ<RA>");
}

TEST(ContactTexts, OnlyAContactWithSomethingSentBecomesTheLast) {
    auto state = std::make_unique<CoreState>();
    CoreState& s = *state;
    // Listening: only the latest CQ is kept.
    s.station.dxCall = "JA2ZZZ";
    noteStationText(s, 900, "CQ DE JA1ZZZ !");
    noteStationText(s, 900, "CQ ");
    noteStationText(s, 900, "DE JA2ZZZ !");
    beginContactTexts(s);
    noteOperatorOver(s, "JA2ZZZ DE JH1XYZ K ");
    noteStationText(s, 900, "JH1XYZ DE JA2ZZZ K ");
    endContactTexts(s);
    const std::vector<std::string> contact = {"900:CQ DE JA2ZZZ !", "OP:JA2ZZZ DE JH1XYZ K ",
                                              "900:JH1XYZ DE JA2ZZZ K "};
    EXPECT_EQ(shown(s.lastContactTexts), contact);
    // A second station that never came, and an F3 with nothing keyed, leave it as it was.
    noteStationText(s, 900, "CQ DE JA2ZZZ !");
    beginContactTexts(s);
    endContactTexts(s);
    beginContactTexts(s);
    endContactTexts(s);
    EXPECT_EQ(shown(s.lastContactTexts), contact);
    // The operator's own CQ on a frequency the station has left starts from nothing heard.
    s.station.dxCall.clear();
    beginContactTexts(s);
    noteOperatorOver(s, "CQ DE JH1XYZ K ");
    endContactTexts(s);
    EXPECT_EQ(shown(s.lastContactTexts), (std::vector<std::string>{"OP:CQ DE JH1XYZ K "}));
}

}  // namespace
