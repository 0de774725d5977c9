// Whole runs of the game through the menu: what its items leave on disk (the record on both
// drives, op.dat, a merged record) and the call signs they refuse.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "logbook/record_text.h"
#include "support/game_session.h"

namespace {

// Positions in the record's line of 2400 counts: countries, CQ zones, ITU zones, each band
// by band from band index 1.
int countryCell(int band, int number) { return (band - 1) * 350 + number - 1; }
int cqCell(int band, int zone) { return 1750 + (band - 1) * 40 + zone - 1; }
int ituCell(int band, int zone) { return 1950 + (band - 1) * 90 + zone - 1; }

std::string record(int speed, int band, const std::map<int, int>& counts) {
    std::string text = " " + std::to_string(speed) + " \r\n 50 \r\n " + std::to_string(band) + " \r\nN\r\n";
    for (int cell = 0; cell < 2400; ++cell) {
        const auto found = counts.find(cell);
        text += " " + std::to_string(found == counts.end() ? 0 : found->second) + " ";
    }
    return text + " 77935 \r\n 4 \r\n";
}

std::vector<int> countsOf(const std::string& recordText) {
    const std::vector<std::string> lines = linesOf(recordText);
    std::vector<int> counts;
    if (lines.size() < 5) return counts;
    std::istringstream in(lines[4]);
    for (int value; counts.size() < 2400 && in >> value;) counts.push_back(value);
    return counts;
}

std::string firstLine(const std::string& text) { return linesOf(text).empty() ? "" : linesOf(text)[0]; }

// F4 twice leaves the mode as it was and nobody on the frequency, so no CQ holds the keys off.
const std::string startWithRecord = acceptDate + R"script(
until screen "OP: JA1ABC"
press F4
wait 0.2
press F4
wait 0.2
)script";

// A game directory whose operator JA1ABC has a record at speed 90 on drive c (or a).
class MenuSession : public testing::Test {
protected:
    GameSession game{testing::UnitTest::GetInstance()->current_test_info()->name()};

    void operatorOn(const std::string& drive) {
        std::filesystem::create_directories(game.dir() / "data" / "drives" / "a");
        game.write("data/op.dat", "JA1ABC\r\n" + drive + "\r\n 3 \r\n");
        const std::string where = drive == "a" ? "data/drives/a/" : "data/";
        game.write(where + "JA1ABC.QSO", record(90, 3, {{countryCell(3, 16), 2}}));
    }

    int run(const std::string& script) { return game.run(std::string(startWithRecord) + script); }
};

}  // namespace

TEST_F(MenuSession, SaveAnsweredNoWritesTheRecordDriveOnly) {
    operatorOn("c");
    ASSERT_EQ(run(R"script(
press F1
wait 0.5
press F9
press 2
until screen "JA1ABC の交信デ－タを更新しました" timeout 2
expect screen "JA1ABC の交信データをフロッピーにも保存しますか (Y/N)  ? "
type "n\n"
until screen "OP: JA1ABC" timeout 2
expect screen "受信速度 100 文字/分"
end
)script"),
              0)
        << game.read("transcript.txt");
    EXPECT_EQ(firstLine(game.read("data/JA1ABC.QSO")), " 100 ");
    EXPECT_FALSE(std::filesystem::exists(game.dir() / "data/drives/a/JA1ABC.QSO"));
}

// The second save goes to drive A, and the record drive is c from then on, whatever it was:
// the save at the end of the run lands in the data directory.
TEST_F(MenuSession, SaveAnsweredYesAlsoWritesDriveAAndLeavesTheRecordDriveC) {
    operatorOn("a");
    ASSERT_EQ(run(R"script(
press F1
wait 0.5
press F9
press 2
until screen "の交信データをフロッピーにも保存しますか" timeout 2
type "y\n"
until screen "ドライブＡにフロッピーディスクをセットし、何かキーを押してください " timeout 2
press x
until screen "OP: JA1ABC" timeout 2
press F1
wait 0.5
expect screen "受信速度 110 文字/分"
end
)script"),
              0)
        << game.read("transcript.txt");
    EXPECT_EQ(firstLine(game.read("data/drives/a/JA1ABC.QSO")), " 100 ");
    EXPECT_EQ(firstLine(game.read("data/JA1ABC.QSO")), " 110 ");
}

TEST_F(MenuSession, ChangeOfOperatorReadsTheNewCallsRecordOrTempQso) {
    operatorOn("c");
    game.write("data/JA2XYZ.QSO", record(50, 4, {{countryCell(4, 7), 1}, {cqCell(4, 3), 1}}));
    ASSERT_EQ(run(R"script(
press F1
wait 0.5
press F9
press 3
until screen "JA1ABC の交信データを保存しますか (Y/N)  ? " timeout 2
type "y\n"
until screen "新しいコールサインを入力してください ? " timeout 2
type "ja9new\n"
until screen "よろしいですか  (Y/N) ? " timeout 2
type "n\n"
wait 0.2
expect-not screen "よろしいですか"
expect-not screen "ja9new"
expect screen "新しいコールサインを入力してください ? "
type "ja9new\n"
until screen "よろしいですか  (Y/N) ? " timeout 2
type "y\n"
until screen "OP: JA9NEW" timeout 2
wait 0.5
expect screen "受信速度  60 文字/分"
expect screen "DXCC   0 CQ  0 ITU  0"
press F9
press 3
until screen "JA9NEW の交信データを保存しますか" timeout 2
type "n\n"
until screen "新しいコールサインを入力してください" timeout 2
type "JA2XYZ\n"
until screen "よろしいですか" timeout 2
type "Y\n"
until screen "OP: JA2XYZ" timeout 2
wait 0.5
expect screen "受信速度  50 文字/分"
expect screen "Band  7  MHz"
expect screen "DXCC   1 CQ  1 ITU  0"
end
)script"),
              0)
        << game.read("transcript.txt");
    EXPECT_EQ(firstLine(game.read("data/JA1ABC.QSO")), " 100 ");
    EXPECT_FALSE(std::filesystem::exists(game.dir() / "data/JA9NEW.QSO"));
    EXPECT_EQ(countsOf(game.read("data/JA2XYZ.QSO"))[countryCell(4, 7)], 1);
    // op.dat still names the call the run started with.
    EXPECT_EQ(game.read("data/op.dat"), "JA1ABC\r\nc\r\n 3 \r\n");
}

// On the menu's pages F1 changes the speed unseen: the dialog's answer stays where it is
// typed and the main screen shows the new speed when it is back. The call's question leaves
// nothing of the save question on its row.
TEST_F(MenuSession, DialogsKeepTheirRowsAndTheSpeedShowsOnReturn) {
    operatorOn("c");
    ASSERT_EQ(run(R"script(
press F9
press 6
until screen "新しい基準値を入力して下さい " timeout 2
press F1
wait 0.3
expect-not screen "受信速度"
expect-not screen "f.1"
type "3"
wait 0.2
expect screen "新しい基準値を入力して下さい 3"
type "\n\n\n"
until screen "OP: JA1ABC" timeout 2
wait 0.5
expect screen "受信速度 100 文字/分"
press F9
press 3
until screen "JA1ABC の交信データを保存しますか (Y/N)  ? " timeout 2
type "n\n"
until screen "新しいコールサインを入力してください ? " timeout 2
type "ab"
wait 0.2
expect screen "新しいコールサインを入力してください ? ab"
expect-not screen "ab?"
end
)script"),
              0)
        << game.read("transcript.txt");
}

// Items 3 and 4 take what becomes a file name or the next start's call: the start-up rule
// holds for both, and nothing refused is taken.
TEST_F(MenuSession, RefusedCallSignsAreAskedAgain) {
    operatorOn("c");
    std::string script;
    for (const char* item : {"3", "4"}) {
        script += "press F9\npress " + std::string(item) + "\n";
        if (std::string(item) == "3")
            script += "until screen \"の交信データを保存しますか\" timeout 2\ntype \"n\\n\"\n";
        for (const char* refused : {"temp", "TeMp", "JA1", "JA1ABCDEF", "JA1.AB", "../JA1", "////"}) {
            script += "until screen \"コールサインを入力してください ? \" timeout 2\n";
            script += "type \"" + std::string(refused) + "\\n\"\n";
            script +=
                "until screen \"よろしければリターンキーを押して下さい\" timeout 2\npress ENTER\nwait 0.2\n";
            script += "expect-not screen \"よろしいですか\"\n";
        }
        script += "until screen \"コールサインを入力してください ? \" timeout 2\n";
        script += std::string(item) == "3"
                      ? "type \"JA1/P\\n\"\nuntil screen \"よろしいですか\" timeout 2\ntype \"y\\n\"\n"
                      : "type \"ja1/p\\n\"\n";
        script += "until screen \"OP: JA1\" timeout 2\n";
    }
    ASSERT_EQ(run(script + "expect screen \"OP: JA1/P\"\nend\n"), 0) << game.read("transcript.txt");
    EXPECT_EQ(game.read("data/temp.qso"), shippedTempQso());
    EXPECT_EQ(game.read("data/op.dat"), "JA1/P\r\nc\r\n 3 \r\n");
    EXPECT_TRUE(std::filesystem::exists(game.dir() / "data/JA1-P.QSO"));
}

TEST_F(MenuSession, InitialConditionsRewriteOpDatAndLeaveTheCallInUse) {
    operatorOn("c");
    ASSERT_EQ(run(R"script(
press F9
press 4
until screen "******* 初期条件設定*******" timeout 2
expect screen "立ち上げる時のコールサインを入力してください ? "
type "ja3abc\n"
until screen "OP: JA1ABC" timeout 2
end
)script"),
              0)
        << game.read("transcript.txt");
    EXPECT_EQ(game.read("data/op.dat"), "JA3ABC\r\nc\r\n 3 \r\n");

    game.write("data/op.dat", "ja1abc\r\nc\r\n 1 \r\n");
    ASSERT_EQ(run(R"script(
press F9
press 4
until screen "立ち上げる時のコールサインを入力してください ? " timeout 2
type "\n"
until screen "OP: JA1ABC" timeout 2
end
)script"),
              0)
        << game.read("transcript.txt");
    EXPECT_EQ(game.read("data/op.dat"), "JA1ABC\r\nc\r\n 3 \r\n");
}

// Every count becomes the larger of the two; the settings come from drive A's file.
TEST_F(MenuSession, MergeFromDriveAKeepsTheLargerCounts) {
    operatorOn("c");
    game.write("data/JA1ABC.QSO",
               record(90, 3, {{countryCell(3, 16), 2}, {countryCell(3, 17), 5}, {ituCell(1, 90), 1}}));
    game.write(
        "data/drives/a/JA1ABC.QSO",
        record(70, 2,
               {{countryCell(3, 16), 1}, {countryCell(3, 20), 3}, {cqCell(5, 40), 4}, {ituCell(1, 90), 2}}));
    ASSERT_EQ(run(R"script(
expect screen "DXCC   2 CQ  0 ITU  0"
press F9
press 5
until screen "現在のＤＸＣＣデータにフロッピーにある交信データを追加します。" timeout 2
expect screen "カントリー別の交信局数は多い方の値が採用されます "
expect screen "追加ファイルのあるフロッピーをドライブＡにセットしてください"
expect screen "準備良ければ何かキーを押してください "
press x
until screen "OP: JA1ABC" timeout 2
wait 0.5
expect screen "受信速度  70 文字/分"
expect screen "Band 21  MHz"
press F5
wait 0.5
press F5
wait 0.5
press F5
wait 0.5
press F5
wait 0.5
expect screen "Band 14  MHz"
expect screen "DXCC   3 CQ  0 ITU  0"
end
)script"),
              0)
        << game.read("transcript.txt");
    const std::vector<int> counts = countsOf(game.read("data/JA1ABC.QSO"));
    ASSERT_EQ(counts.size(), 2400u);
    EXPECT_EQ(counts[countryCell(3, 16)], 2);
    EXPECT_EQ(counts[countryCell(3, 17)], 5);
    EXPECT_EQ(counts[countryCell(3, 20)], 3);
    EXPECT_EQ(counts[cqCell(5, 40)], 4);
    EXPECT_EQ(counts[ituCell(1, 90)], 2);
    // The merge changed the record in memory only; drive A's file is as it was.
    EXPECT_EQ(countsOf(game.read("data/drives/a/JA1ABC.QSO"))[countryCell(3, 16)], 1);
}

// A file on drive A that breaks off early gives what it holds; no count in memory goes down.
TEST_F(MenuSession, MergeOfAFileReadInPartLowersNoCount) {
    operatorOn("c");
    game.write("data/JA1ABC.QSO",
               record(90, 3, {{countryCell(1, 5), 2}, {countryCell(3, 16), 4}, {ituCell(5, 1), 1}}));
    // The header and the first 200 counts, all on 28 MHz.
    const std::string full = record(70, 2, {{countryCell(1, 5), 3}, {countryCell(3, 16), 1}});
    game.write("data/drives/a/JA1ABC.QSO", full.substr(0, full.find("N\r\n") + 3 + 200 * 3));
    ASSERT_EQ(run(R"script(
press F9
press 5
until screen "準備良ければ何かキーを押してください " timeout 2
press x
until screen "番目から先がありません" timeout 2
press ENTER
until screen "OP: JA1ABC" timeout 2
end
)script"),
              0)
        << game.read("transcript.txt");
    const std::vector<int> counts = countsOf(game.read("data/JA1ABC.QSO"));
    ASSERT_EQ(counts.size(), 2400u);
    EXPECT_EQ(counts[countryCell(1, 5)], 3);
    EXPECT_EQ(counts[countryCell(3, 16)], 4);
    EXPECT_EQ(counts[ituCell(5, 1)], 1);
}

TEST_F(MenuSession, QuitAnsweredYesSavesAndEndsTheProgram) {
    operatorOn("c");
    ASSERT_EQ(run(R"script(
press F1
wait 0.5
press F9
press 1
until screen "終了しますか　(Y/N)  " timeout 2
type "y\n"
wait 5
)script"),
              0)
        << game.read("transcript.txt");
    EXPECT_EQ(firstLine(game.read("data/JA1ABC.QSO")), " 100 ");
    // It ended at the answer, on a cleared screen, not at the end of the script.
    const std::string transcript = game.read("transcript.txt");
    const std::size_t screen = transcript.rfind("SCREEN");
    ASSERT_NE(screen, std::string::npos) << transcript;
    EXPECT_EQ(transcript.find("OP: JA1ABC", screen), std::string::npos) << transcript.substr(screen);
}
