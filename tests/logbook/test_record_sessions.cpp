// Whole runs of the game around the record file: what one run leaves on disk when it ends is
// what the next one starts with, and a run that ends early never spoils a record.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "logbook/record_text.h"
#include "support/game_session.h"

namespace {

std::string zeros(int n) {
    std::string text;
    for (int i = 0; i < n; ++i) text += " 0 ";
    return text;
}

// A record with speed 90, 28 MHz, wabun mode, and on 14 MHz three countries, two CQ zones
// and three ITU zones worked; one ITU zone on 28 MHz.
const char* const recordHeader = " 90 \r\n 80 \r\n 1 \r\nY\r\n";

std::vector<std::string> recordCounts() {
    std::vector<std::string> counts;
    for (int band = 1; band <= 5; ++band)
        for (int k = 1; k <= 350; ++k) counts.push_back(band == 3 && k <= 3 ? " 2 " : " 0 ");
    for (int band = 1; band <= 5; ++band)
        for (int z = 1; z <= 40; ++z) counts.push_back(band == 3 && z >= 39 ? " 1 " : " 0 ");
    for (int band = 1; band <= 5; ++band)
        for (int z = 1; z <= 90; ++z)
            counts.push_back(band == 3 && z % 30 == 0 ? " 5 " : band == 1 && z == 1 ? " 1 " : " 0 ");
    return counts;
}

std::string joined(const std::vector<std::string>& counts, std::size_t n) {
    std::string text;
    for (std::size_t i = 0; i < n; ++i) text += counts[i];
    return text;
}

std::string recordWithCounts() { return recordHeader + joined(recordCounts(), 2400) + " 77935 \r\n 4 \r\n"; }

}  // namespace

TEST(RecordSessions, NewCallSignPlaysAndEndsLeavingItsRecordForTheNextStart) {
    GameSession game("logbook-new-call");
    const int first = game.run(standardOpening() + R"script(
expect screen "受信速度  60 文字/分"
expect screen "Band 14  MHz"
press F1
press F5
press F4
wait 5
end
)script");
    ASSERT_EQ(first, 0) << game.read("transcript.txt");

    const std::vector<std::string> lines = linesOf(game.read("data/JA1ABC.QSO"));
    ASSERT_EQ(lines.size(), 6u) << game.read("data/JA1ABC.QSO").substr(0, 200);
    EXPECT_EQ(lines[0], " 70 ");
    EXPECT_EQ(lines[1], " 75 ");
    EXPECT_EQ(lines[2], " 2 ");
    EXPECT_EQ(lines[3], "Y");
    EXPECT_EQ(lines[4], zeros(2400) + " 77935 ");
    EXPECT_EQ(lines[5], " 4 ");

    const int second = game.run(acceptDate + R"script(
until screen "OP: JA1ABC"
expect screen "受信速度  70 文字/分"
expect screen "Band 21  MHz"
expect screen "和文"
end
)script");
    EXPECT_EQ(second, 0) << game.read("transcript.txt");
}

TEST(RecordSessions, CountsReadAtStartAreShownAndKeptWhenTheRunEnds) {
    GameSession game("logbook-counts");
    game.write("data/op.dat", "JA1ABC\r\nc\r\n 3 \r\n");
    game.write("data/JA1ABC.QSO", recordWithCounts());
    const int run = game.run(acceptDate + R"script(
until screen "OP: JA1ABC"
expect screen "Band 28  MHz"
expect screen "DXCC   0 CQ  0 ITU  1"
press F5
wait 0.5
press F5
wait 0.5
press F5
wait 1
expect screen "Band 14  MHz"
expect screen "DXCC   3 CQ  2 ITU  3"
end
)script");
    ASSERT_EQ(run, 0) << game.read("transcript.txt");
    const std::vector<std::string> lines = linesOf(game.read("data/JA1ABC.QSO"));
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0], " 90 ");
    EXPECT_EQ(lines[2], " 3 ");
    EXPECT_EQ(lines[4], linesOf(recordWithCounts())[4]);
}

TEST(RecordSessions, UnreadableRecordIsReportedKeptAsideAndSavedWhole) {
    GameSession game("logbook-unreadable");
    game.write("data/op.dat", "JA1ABC\r\nc\r\n 3 \r\n");
    const std::string truncatedCounts = joined(recordCounts(), 20);
    game.write("data/JA1ABC.QSO", recordHeader + truncatedCounts);
    const int run = game.run(acceptDate + R"script(
until screen "交信記録 JA1ABC.QSO の 25 番目から先がありません"
expect screen "元のファイルは保存の前に JA1ABC.QSO.bak へ写します"
press ENTER
until screen "OP: JA1ABC"
expect screen "Band 28  MHz"
end
)script");
    ASSERT_EQ(run, 0) << game.read("transcript.txt");
    // The copy is the file as it was on disk.
    EXPECT_EQ(game.read("data/JA1ABC.QSO.bak"), recordHeader + truncatedCounts);
    const std::vector<std::string> saved = linesOf(game.read("data/JA1ABC.QSO"));
    ASSERT_EQ(saved.size(), 6u);
    EXPECT_EQ(saved[4].substr(0, truncatedCounts.size()), truncatedCounts);
}

// A record no retry can read (a pipe, a file far over any record's size) says why, and on Y the
// game starts from empty counts with the file kept aside under a name of its own.
TEST(RecordSessions, AnUnreadableRecordIsKeptAsideOnAskingAndTheGamePlays) {
    const struct {
        const char* what;
        const char* why;
    } cases[] = {{"a pipe", "通常のファイルではありません"}, {"17 MiB", "ゲームで扱うには大きすぎます"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GameSession game("logbook-unreadable-kept-aside");
        game.write("data/op.dat", "JA1ABC\r\nc\r\n 3 \r\n");
        game.write("data/JA1ABC.QSO.bak", "an older copy");
        const std::filesystem::path record = game.dir() / "data" / "JA1ABC.QSO";
        if (std::string(c.what) == "a pipe")
            ASSERT_EQ(mkfifo(record.c_str(), 0644), 0);
        else
            game.write("data/JA1ABC.QSO", std::string(17 << 20, ' '));
        const int run = game.run(acceptDate + "until screen \"交信記録 JA1ABC.QSO を読めません (" + c.why +
                                 ")\"\n" + R"script(
expect screen "ファイルを別名で残し、回数を 0 から始めますか (Y/N)"
press Y
until screen "元のファイルは JA1ABC.QSO.bak2 として残しました"
press ENTER
until screen "OP: JA1ABC"
end
)script");
        ASSERT_EQ(run, 0) << game.read("transcript.txt");
        EXPECT_EQ(game.read("data/JA1ABC.QSO.bak"), "an older copy");
        EXPECT_EQ(std::filesystem::symlink_status(game.dir() / "data" / "JA1ABC.QSO.bak2").type(),
                  std::string(c.what) == "a pipe" ? std::filesystem::file_type::fifo
                                                  : std::filesystem::file_type::regular);
        EXPECT_EQ(linesOf(game.read("data/JA1ABC.QSO")).size(), 6u);
    }
}

TEST(RecordSessions, RunEndedBeforeTheRecordIsReadLeavesItAlone) {
    GameSession game("logbook-early-end");
    game.write("data/op.dat", "JA1ABC\r\nc\r\n 3 \r\n");
    game.write("data/JA1ABC.QSO", recordWithCounts());
    const int run = game.run(untilDateQuestion + "end\n");
    ASSERT_EQ(run, 0) << game.read("transcript.txt");
    EXPECT_EQ(game.read("data/JA1ABC.QSO"), recordWithCounts());
}

TEST(RecordSessions, RunEndedBeforeACallSignIsGivenWritesNoRecord) {
    GameSession game("logbook-no-call");
    const int run = game.run(acceptDate + R"script(
until screen "あなたのコールサインを入力してください"
end
)script");
    ASSERT_EQ(run, 0) << game.read("transcript.txt");
    EXPECT_EQ(game.read("data/temp.qso"), shippedTempQso());
}

namespace {

// No one, not even root, can make a file in /proc: a drive there reads (nothing, so temp.qso
// stands in) but can never be saved to, as a stick pulled out or a full disk.
const char* const unsavableDrive = "--drive a=/proc";

std::vector<std::string> rescuedLines(const GameSession& game) {
    return linesOf(game.read("data/JA1ABC.QSO.rescue"));
}

}  // namespace

TEST(RecordSessions, ARecordThatCannotBeSavedAtTheEndIsRescuedAndTheRunFails) {
    GameSession game("logbook-rescue");
    game.write("data/op.dat", "JA1ABC\r\na\r\n 3 \r\n");
    const int run = game.run(acceptDate + R"script(
until screen "OP: JA1ABC"
press F5
wait 1
end
)script",
                             "2026-12-20 10:15:00", unsavableDrive);
    EXPECT_EQ(run, 1) << game.read("output.txt");
    const std::vector<std::string> lines = rescuedLines(game);
    ASSERT_EQ(lines.size(), 6u) << game.read("output.txt");
    EXPECT_EQ(lines[2], " 2 ");  // the band changed in play
    const std::string output = game.read("output.txt");
    EXPECT_NE(output.find("a:\\JA1ABC.QSO could not be saved"), std::string::npos) << output;
    EXPECT_NE(output.find((game.dir() / "data" / "JA1ABC.QSO.rescue").string()), std::string::npos) << output;
}

TEST(RecordSessions, ASignalWhileTheSaveCannotBeWrittenEndsTheRunWithTheRecordRescued) {
    GameSession game("logbook-signal");
    game.write("data/op.dat", "JA1ABC\r\na\r\n 3 \r\n");
    const pid_t pid = game.start(acceptDate + R"script(
until screen "OP: JA1ABC"
screenshot playing.png
wait 10000000
)script",
                                 {"--start", "2026-12-20 10:15:00", "--drive", "a=/proc"});
    ASSERT_GE(pid, 0);
    // Signalled once it plays; then it must end by itself within a few seconds.
    int status = 0;
    bool ended = false;
    for (int tenth = 0; tenth < 600 && !ended; ++tenth) {
        if (std::filesystem::exists(game.dir() / "playing.png") && tenth % 10 == 0) kill(pid, SIGTERM);
        ended = waitpid(pid, &status, WNOHANG) == pid;
        if (!ended) usleep(100000);
    }
    if (!ended) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        FAIL() << "still running after SIGTERM";
    }
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 1) << game.read("output.txt");
    EXPECT_EQ(rescuedLines(game).size(), 6u) << game.read("output.txt");
}
