// The operator's CQ on an empty frequency and its pile-up, keyed in real Morse. Wabun mode
// draws the callers from the home records, so somebody always answers.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "qso/contact_session.h"

namespace {

using namespace qso_test;

// F4: wabun mode, and nobody on the frequency.
const char* const emptyFrequency = R"script(
press F4
wait 0.5
)script";

int secondsDigitAt(double time) { return static_cast<int>(std::floor(time)) % 10; }  // from hh:mm:00

// Each caller comes after two word spaces at 950 Hz + 10 Hz a unit of the seconds digit, and
// names the operator's call first when that digit is above 5.
void expectCallerCalls(const std::vector<Sent>& sent, int callers, const std::string& transcript) {
    int seen = 0;
    for (std::size_t i = 0; i + 1 < sent.size(); ++i) {
        if (sent[i].text != "  ") continue;
        ++seen;
        const int digit = secondsDigitAt(sent[i].time);
        EXPECT_EQ(sent[i].pitch, 950 + 10 * digit) << transcript;
        const std::string& call = sent[i + 1].text;
        EXPECT_EQ(call.starts_with(operatorCall + " DE "), digit > 5) << call;
        EXPECT_TRUE(call.ends_with(" K ")) << call;
    }
    EXPECT_EQ(seen, callers) << transcript;
}

TEST(PileUpSessions, TwoCallersWorkedThenClStopsThem) {
    GameSession game("qso-pile-up");
    ASSERT_EQ(game.run(std::string(opening) + emptyFrequency + R"script(
morse 20 "CQ CQ DE {OP} K" wordgap 12
until quiet
morse 20 "{DX} 599 K" wordgap 12
until sent "  UR "
expect screen "と交信中"
expect screen "DXCC   1"
until quiet
morse 20 "TU 5NN K" wordgap 12
until sent "QSL 73"
until quiet
morse 20 "{DX} K" wordgap 12
until quiet
morse 20 "TU K" wordgap 12
until sent " PSE RPT "
until quiet
morse 20 "TU 599 CL K" wordgap 12
until sent "QSL 73"
until quiet
wait 10
expect-not sent "DE"
end
)script"),
              0)
        << game.read("transcript.txt");
    const std::string transcript = game.read("transcript.txt");
    const std::vector<Sent> sent = sentTexts(transcript);
    expectCallerCalls(sent, 2, transcript);
    EXPECT_EQ(find(sent, " 73 K "), sent.size()) << "ended by CL, not by silence";
    const RecordCounts counts = recordCounts(game.read("data/" + operatorCall + ".QSO"));
    EXPECT_EQ(counts.dxccContacts, (std::vector<int>{0, 0, 0, 2, 0, 0})) << "both on 14 MHz";
}

// A wrong answer to a caller brings its repeat; three silent overs, in either wait, end the
// pile-up with 73 K and a saved record, the contact counted at the pick-up kept.
TEST(PileUpSessions, RepeatsAndThreeSilentOvers) {
    GameSession game("qso-pile-up-silence");
    ASSERT_EQ(game.run(std::string(opening) + emptyFrequency + R"script(
morse 20 "CQ CQ DE {OP} K" wordgap 12
until quiet
morse 20 "JA1ABC DE {OP} K" wordgap 12
until sent "   DE {DX} K   "
until quiet
morse 20 "R R K" wordgap 12
until sent "  {OP} DE {DX} !    "
until quiet
until sent "  {OP} DE {DX} !    " timeout 60
until quiet
morse 20 "{DX} CL K" wordgap 12
until sent "  UR "
until quiet
until sent " PSE RPT " timeout 60
until quiet
until sent " 73 K " timeout 60
until quiet
end
)script"),
              0)
        << game.read("transcript.txt");
    const std::string transcript = game.read("transcript.txt");
    const RecordCounts counts = recordCounts(game.read("data/" + operatorCall + ".QSO"));
    EXPECT_EQ(counts.dxccContacts, (std::vector<int>{0, 0, 0, 1, 0, 0})) << transcript;
}

}  // namespace
