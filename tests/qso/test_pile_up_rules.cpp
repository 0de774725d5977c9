// The pile-up's decisions and the texts chosen by the clock, as tables; the two-station
// contact's closings and its choice of conversation.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/text.h"
#include "qso/operator_cq.h"
#include "qso/two_station.h"

namespace {

// The own call is passed in small letters while the overs hold capitals, so the true rows also
// require a comparison that ignores case.
TEST(PileUpRules, AProperCqHoldsCqDeAndTheOwnCallInAnyOrder) {
    const std::vector<std::pair<std::string, bool>> cases = {
        {"CQ CQ DE JH1XYZ K ", true},   {"JH1XYZ DE CQ ", true}, {"CQ JH1XYZ K ", false},  // no DE
        {"CQ CQ DE JH1XYZ/1 K ", true},  // the own call inside a longer word still counts
        {"CQ CQ DE JA1ABC K ", false},   // a wrong own call
        {"DE JH1XYZ K ", false},
    };
    for (const auto& [over, proper] : cases) EXPECT_EQ(isOperatorCq(over, "jh1xyz"), proper) << over;
}

TEST(PileUpRules, TheAnswerToACallersCall) {
    struct Case {
        std::string over;
        PickUp answer;
    };
    // The caller's own call is enough for a contact, with or without the operator's call after it.
    // Without it, the operator's call decides: JA1ABC DE JH1XYZ is notForMe, but JA1ABC DE JA9ZZZ
    // holds neither call and gets sayAgain, as does an over with no call at all.
    const std::vector<Case> cases = {
        {"JN4KQX 599 K", PickUp::contact},
        {"JN4KQX DE JH1XYZ K", PickUp::contact},
        {"JA1ABC DE JH1XYZ K", PickUp::notForMe},  // somebody else called, signed right
        {"JA1ABC DE JA9ZZZ K", PickUp::sayAgain},
        {"?", PickUp::sayAgain},
        {"", PickUp::sayAgain},  // an empty or silent over
    };
    for (const Case& c : cases) {
        // A copy that is not const, so whatever extractCalls does to its argument, c.over stays
        // whole for the failure message.
        std::string over = c.over;
        EXPECT_EQ(pickUpAnswer(extractCalls(over), "JN4KQX", "jh1xyz"), c.answer) << c.over;
    }
}

// 5NN counts by its 5 alone. A 9 does not count, so 379 is no report, and neither is the 73 of a
// farewell.
TEST(PileUpRules, AReportHoldsAFiveAFourOrAnEight) {
    for (const char* over : {"TU 5NN K ", "599 ", "R 489 ", "UR 8 ", "4 "})
        EXPECT_TRUE(holdsReport(over)) << over;
    for (const char* over : {"TU K ", "R R 379 ", "", "73 "}) EXPECT_FALSE(holdsReport(over)) << over;
}

TEST(PileUpRules, TextsByTheSecondsDigit) {
    // The two texts switch at different digits: at 6 the caller already names the operator's call
    // first, but its closing gains the % only from 7.
    for (int digit = 0; digit <= 9; ++digit) {
        EXPECT_EQ(callerCallText(digit, "jh1xyz", "JN4KQX"),
                  digit > 5 ? "JH1XYZ DE JN4KQX K " : "DE JN4KQX K ")
            << digit;
        EXPECT_EQ(callerClosing(digit), digit > 6 ? "  QSL 73 %    " : "  QSL 73     ") << digit;
    }
}

TEST(TwoStationRules, ClosingsOfBothStationsBySeconds) {
    const std::string english[] = {" TNX FB QSO CU AGN 73 % E E     ",
                                   " TKX FB QSO HPE CU AGN SN 73 % E E     ",
                                   " TKX FB QSO HPE CU AGN SN CUD DX ES 73 % E E     "};
    using platform::sjis;
    const std::string secondWabun[] = {sjis(" ﾎﾝｼﾞﾂﾊｱﾘｶﾞﾄｳｺﾞｻﾞｲﾏｼﾀ ﾏﾀｵｱｲｼﾏｼﾖｳ 73 % E E     "),
                                       sjis(" ﾏﾀｵｱｲｼﾏｼﾖｳ 73 % E E     "),
                                       sjis(" ｷｺｴﾃｲﾏｼﾀﾗ ﾏﾀﾖﾝﾃﾞｸﾀﾞｻｲ 73 % E E     ")};
    const std::string dxWabun[] = {sjis(" ｱﾘｶﾞﾄｳｺﾞｻﾞｲﾏｼﾀ 73 % E E     "),
                                   sjis(" ｺﾝｺﾞﾄﾓﾖﾛｼｸ ﾏﾀｵｱｲｼﾏｼﾖｳ 73 % E E     "),
                                   sjis(" FB ﾅｺｳｼﾝｱﾘｶﾞﾄｳｺﾞｻﾞｲﾏｼﾀ ﾏﾀﾖﾛｼｸ 73 % E E     ")};
    struct Case {
        int seconds;
        int second;  // which of the three texts each station sends
        int dx;
    };
    // The rows sit on both sides of each switch. The second station changes text after 30 and
    // after 50, the DX station at 10, 30 and 51. At 30 both send text 0, and from 51 both send
    // text 2.
    const std::vector<Case> cases = {{0, 0, 2},  {9, 0, 2},  {10, 0, 1}, {29, 0, 1}, {30, 0, 0},
                                     {31, 1, 0}, {50, 1, 0}, {51, 2, 2}, {59, 2, 2}};
    for (const Case& c : cases) {
        EXPECT_EQ(secondStationClosing(c.seconds, false), english[c.second]) << c.seconds;
        EXPECT_EQ(secondStationClosing(c.seconds, true), secondWabun[c.second]) << c.seconds;
        EXPECT_EQ(dxStationClosing(c.seconds, false), english[c.dx]) << c.seconds;
        EXPECT_EQ(dxStationClosing(c.seconds, true), dxWabun[c.dx]) << c.seconds;
    }
}

TEST(TwoStationRules, TheLastConversationIsNeverChosen) {
    // With a single record the result is still 1, although that record is also the last; with two,
    // even an r just below 1 must not reach record 2.
    for (int count : {1, 2}) {
        for (double r : {0.0, 0.5, 0.999999}) EXPECT_EQ(conversationRecord(r, count), 1) << count << " " << r;
    }
    // Even steps of r from 0 to 0.999. Comparing the whole set shows both that record 10 never
    // comes up and that each of 1 to 9 can.
    std::set<int> chosen;
    for (int i = 0; i < 1000; ++i) chosen.insert(conversationRecord(i / 1000.0, 10));
    EXPECT_EQ(chosen, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

}  // namespace
