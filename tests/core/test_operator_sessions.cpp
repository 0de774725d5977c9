// Whole start-ups of the real game, two sessions on one data directory: what the first one
// writes is what the second one starts with.
#include <gtest/gtest.h>

#include <string>

#include "support/game_session.h"

namespace {

const char* const giveCallSign = R"script(
until screen "現在の月日時間で設定しますか (Y/N)"
press Y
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

    const int second = session.run(R"script(
until screen "現在の月日時間で設定しますか (Y/N)"
press Y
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
    EXPECT_NE(session.read("output.txt").find("op.dat: line 3: the sound mode 1e+20 is outside -32768..32767"),
              std::string::npos)
        << session.read("output.txt");
}
