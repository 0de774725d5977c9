// Whole runs of the game around the record file: what one run leaves on disk when it ends is
// what the next one starts with, and a run that ends early never spoils a record.
#include <gtest/gtest.h>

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
        for (int z = 1; z <= 90; ++z) counts.push_back(band == 3 && z % 30 == 0 ? " 5 " : band == 1 && z == 1 ? " 1 " : " 0 ");
    return counts;
}

std::string joined(const std::vector<std::string>& counts, std::size_t n) {
    std::string text;
    for (std::size_t i = 0; i < n; ++i) text += counts[i];
    return text;
}

std::string recordWithCounts() { return recordHeader + joined(recordCounts(), 2400) + " 77935 \r\n 4 \r\n"; }

const char* const acceptDate = R"script(
until screen "現在の月日時間で設定しますか (Y/N)"
press Y
)script";

}  // namespace

TEST(RecordSessions, NewCallSignPlaysAndEndsLeavingItsRecordForTheNextStart) {
    GameSession game("logbook-new-call");
    const int first = game.run(std::string(acceptDate) + R"script(
until screen "あなたのコールサインを入力してください"
type "JA1ABC\n"
until screen "OP: JA1ABC"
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

    const int second = game.run(std::string(acceptDate) + R"script(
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
    const int run = game.run(std::string(acceptDate) + R"script(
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
    const int run = game.run(std::string(acceptDate) + R"script(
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

TEST(RecordSessions, RunEndedBeforeTheRecordIsReadLeavesItAlone) {
    GameSession game("logbook-early-end");
    game.write("data/op.dat", "JA1ABC\r\nc\r\n 3 \r\n");
    game.write("data/JA1ABC.QSO", recordWithCounts());
    const int run = game.run(R"script(
until screen "現在の月日時間で設定しますか (Y/N)"
end
)script");
    ASSERT_EQ(run, 0) << game.read("transcript.txt");
    EXPECT_EQ(game.read("data/JA1ABC.QSO"), recordWithCounts());
}

TEST(RecordSessions, RunEndedBeforeACallSignIsGivenWritesNoRecord) {
    GameSession game("logbook-no-call");
    const int run = game.run(std::string(acceptDate) + R"script(
until screen "あなたのコールサインを入力してください"
end
)script");
    ASSERT_EQ(run, 0) << game.read("transcript.txt");
    EXPECT_EQ(game.read("data/temp.qso"), shippedTempQso());
}
