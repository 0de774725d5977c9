// Whole start-ups of the real game, two sessions on one data directory: what the first one
// writes is what the second one starts with.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "logbook/record_text.h"
#include "support/game_session.h"

namespace {

const std::string toCallQuestion =
    acceptDate + "until screen \"あなたのコールサインを入力してください\" timeout 120\n";

// The question as row 17 shows it, from column 4, with nothing typed.
const std::string questionRow = "     あなたのコールサインを入力してください ?";

// The text screen the session's transcript ends with: rows 1 to 30 at [0] to [29].
std::vector<std::string> lastScreen(const GameSession& session) {
    const std::string transcript = session.read("transcript.txt");
    std::istringstream rows(transcript.substr(transcript.rfind("SCREEN\n") + 7));
    std::vector<std::string> screen;
    for (std::string row; screen.size() < 30 && std::getline(rows, row);) screen.push_back(row);
    screen.resize(30);
    return screen;
}

int occurrences(const std::string& text, const std::string& part) {
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// temp.qso as shipped but ending after its counts, so that start-up measures both calibrations.
std::string tempQsoWithoutCalibrations() {
    const std::string shipped = shippedTempQso();
    return shipped.substr(0, shipped.rfind(" 77935 ")) + "\r\n";
}

const std::string giveCallSign = acceptDate + R"script(
until screen "あなたのコールサインを入力してください"
type "ja1abc\n"
until screen "OP: JA1ABC"
end
)script";

}  // namespace

TEST(OperatorSessions, CallSignGivenAtFirstStartIsStoredAndUsedNextTime) {
    GameSession session("core-call");
    ASSERT_EQ(session.run(giveCallSign), 0) << session.read("transcript.txt");
    // Stored as typed, with the drive and sound mode it had.
    EXPECT_EQ(session.read("data/op.dat"), "ja1abc\r\nc\r\n 3 \r\n");

    const int second = session.run(acceptDate + R"script(
until screen "OP: JA1ABC"
wait 5
expect-not screen "あなたのコールサインを入力してください"
end
)script");
    EXPECT_EQ(second, 0) << session.read("transcript.txt");
}

TEST(OperatorSessions, ShortOperatorFileEndsStartUpWithAReport) {
    GameSession session("core-short");
    ASSERT_EQ(session.run(giveCallSign), 0) << session.read("transcript.txt");
    session.write("data/op.dat", "JA1ABC\r\n");
    EXPECT_NE(session.run("wait 20\n"), 0);
    EXPECT_NE(session.read("output.txt").find("op.dat"), std::string::npos) << session.read("output.txt");
}

TEST(OperatorSessions, SoundModeBeyondAWholeNumberEndsStartUpWithAReport) {
    GameSession session("core-sound-mode");
    session.write("data/op.dat", "JA1ABC\r\nc\r\n1e20\r\n");
    EXPECT_NE(session.run("wait 20\n"), 0);
    EXPECT_NE(
        session.read("output.txt").find("op.dat: line 3: the sound mode 1e+20 is outside -32768..32767"),
        std::string::npos)
        << session.read("output.txt");
}

TEST(OperatorSessions, RefusalIsToldInsideTheTextAreaAndTheAnswerCleared) {
    struct Case {
        const char* typed;    // as a script writes it
        const char* refusal;  // row 18 from column 4
    };
    const Case cases[] = {
        {"JA1.AB\\n", "コールサイン JA1.AB には英字・数字・/ 以外の文字があります"},
        {"TEMP\\n", "コールサイン TEMP は temp.qso の名前なので使えません"},
        {"Temp\\n", "コールサイン Temp は temp.qso の名前なので使えません"},
        // A wrong length is refused without a word, and the last refusal goes.
        {"JA1.AB\\nJA1\\n", ""},
    };
    for (const Case& c : cases) {
        GameSession session("core-refusal");
        ASSERT_EQ(session.run(toCallQuestion + "type " + '"' + c.typed + '"' + "\nwait 1\nend\n"), 0)
            << session.read("transcript.txt");
        const std::vector<std::string> screen = lastScreen(session);
        EXPECT_EQ(screen[16], questionRow) << c.typed;
        EXPECT_EQ(screen[17], *c.refusal ? std::string("   ") + c.refusal : "") << c.typed;
        EXPECT_EQ(session.read("data/op.dat"), "temp\r\nc\r\n 3 \r\n") << c.typed;
    }
}

TEST(OperatorSessions, LongAnswerEndsAtTheTextAreasEdge) {
    GameSession quiet("core-no-answer");
    ASSERT_EQ(quiet.run(toCallQuestion + "wait 1\nend\n"), 0) << quiet.read("transcript.txt");
    GameSession session("core-long-answer");
    const std::string many(200, 'A');
    ASSERT_EQ(session.run(toCallQuestion + "type \"" + many + "\"\nwait 0.5\ntype \"" + many +
                          "\"\nwait 0.5\nend\n"),
              0)
        << session.read("transcript.txt");
    const std::vector<std::string> screen = lastScreen(session);
    const std::vector<std::string> untouched = lastScreen(quiet);
    // Columns 47 to 75, up to the end of the blank line that clears the text area.
    EXPECT_EQ(screen[16], questionRow + " " + std::string(29, 'A'));
    for (int row = 18; row <= 30; ++row) EXPECT_EQ(screen[row - 1], untouched[row - 1]) << "row " << row;
    for (int row = 1; row <= 16; ++row) EXPECT_EQ(screen[row - 1], untouched[row - 1]) << "row " << row;
}

TEST(OperatorSessions, CallSignThatBreaksTheRuleInTheOperatorFileIsAskedFor) {
    const std::vector<std::string> calls = {
        "TEMP", "Temp", "JA1", "JA1ABCDEF", "JA1.AB", "", std::string(252, 'A')};
    for (const std::string& call : calls) {
        GameSession session("core-bad-call");
        session.write("data/op.dat", call + "\r\nc\r\n 3 \r\n");
        EXPECT_EQ(session.run(toCallQuestion + "type \"ja1abc\\n\"\nuntil screen \"OP: JA1ABC\"\nend\n"), 0)
            << call.substr(0, 12) << "\n"
            << session.read("transcript.txt");
        EXPECT_EQ(session.read("data/op.dat"), "ja1abc\r\nc\r\n 3 \r\n");
        EXPECT_EQ(session.read("data/temp.qso"), shippedTempQso()) << call.substr(0, 12);
    }
}

TEST(OperatorSessions, SettingsChangedAtTheQuestionOutliveTheCallSign) {
    GameSession session("core-question-keys");
    ASSERT_EQ(session.run(toCallQuestion + R"script(
press F1
press F5
press F4
wait 1
expect screen "受信速度  70 文字/分"
type "JA1ABC\n"
until screen "OP: JA1ABC"
wait 2
expect screen "受信速度  70 文字/分"
expect screen "Band 21  MHz"
expect screen "送信  　和文　"
end
)script"),
              0)
        << session.read("transcript.txt");
    const std::vector<std::string> lines = linesOf(session.read("data/JA1ABC.QSO"));
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0], " 70 ");
    EXPECT_EQ(lines[2], " 2 ");
    EXPECT_EQ(lines[3], "Y");
}

// The calibration text the sender measures its speed with, as the transcript records it.
const char* const calibrationText = "ABCDFEGHIJKLMNOPQRSTUVWXYZ0123456789";

// After a run from a temp.qso without calibrations: both were measured once, at start-up,
// and the saved record holds them. The saved record's lines, and its speed constant.
std::vector<std::string> savedAfterOneCalibration(const GameSession& session, std::string& speedTimer) {
    const std::string transcript = session.read("transcript.txt");
    EXPECT_EQ(occurrences(transcript, calibrationText), 1) << transcript;
    std::vector<std::string> lines = linesOf(session.read("data/JA1ABC.QSO"));
    EXPECT_EQ(lines.size(), 6u);
    lines.resize(6);
    std::istringstream numbers(lines[4]);  // the counts, then the speed constant
    for (std::string number; numbers >> number;) speedTimer = number;
    EXPECT_NE(speedTimer, "0");
    EXPECT_EQ(lines[5], " 4 ");
    return lines;
}

TEST(OperatorSessions, CalibrationsMeasuredAtStartUpAreNotMeasuredAgainForTheNewCall) {
    GameSession session("core-calibrated-once");
    session.write("data/temp.qso", tempQsoWithoutCalibrations());
    ASSERT_EQ(session.run(standardOpening() + R"script(
wait 90
end
)script"),
              0)
        << session.read("transcript.txt");
    std::string speedTimer;
    savedAfterOneCalibration(session, speedTimer);
}

TEST(OperatorSessions, OwnRecordIsReadKeepingWhatTheUserChangedAndWhatWasMeasured) {
    GameSession session("core-own-record");
    session.write("data/temp.qso", tempQsoWithoutCalibrations());
    // Speed 80, 21 MHz, wabun, one country on 21 MHz, calibrations of another machine.
    std::ifstream in(std::string(VELK_TEST_DATA) + "/scenarios/startup_call_with_record.d/JA1ABC.QSO",
                     std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    const std::string record = bytes.str().substr(0, bytes.str().rfind(" 77935 ")) + " 50000 \r\n 8 \r\n";
    session.write("data/JA1ABC.QSO", record);
    ASSERT_EQ(session.run(toCallQuestion + R"script(
press F2
wait 1
type "JA1ABC\n"
until screen "OP: JA1ABC"
wait 90
expect screen "受信速度  50 文字/分"
expect screen "Band 21  MHz"
expect screen "送信  　和文　"
expect screen "DXCC   1 "
end
)script"),
              0)
        << session.read("transcript.txt");
    std::string speedTimer;
    const std::vector<std::string> lines = savedAfterOneCalibration(session, speedTimer);
    EXPECT_EQ(lines[0], " 50 ");
    EXPECT_EQ(lines[2], " 2 ");
    EXPECT_EQ(lines[3], "Y");
    EXPECT_NE(speedTimer, "50000");
}
