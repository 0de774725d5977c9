// wabun.dat: the record count, then records of a number and four texts, in the sequential
// file form; anything else stops the start-up with a message that names the fault.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "morse/tables.h"
#include "platform/files.h"
#include "platform/run.h"
#include "platform/text.h"
#include "state/game_data.h"
#include "support/test_machine.h"

namespace {

using platform::sjis;

class WabunTexts : public testing::Test {
protected:
    // The message the load stops with, or "" when it loads.
    std::string loadFails(const std::string& bytes) {
        machine.writeFile("wabun.dat", bytes);
        return fatalMessageOf([this] { loadWabunTexts(data); });
    }

    TestMachine machine;
    std::unique_ptr<GameData> built = std::make_unique<GameData>();
    GameData& data = *built;
};

TEST_F(WabunTexts, RecordsFillTextsOneToFour) {
    const std::string file =
        "2\r\n1,\"" + sjis("ｺﾝﾆﾁﾊ ") + "\",\"" + sjis("ﾖﾛｼｸ, ﾄﾞｳｿﾞ") + "\",c,d\r\n" + "7, e ,f,g,\"h\"\r\n";
    ASSERT_EQ(loadFails(file), "");
    EXPECT_EQ(data.wabunTextCount, 2);
    EXPECT_EQ(data.wabunTexts[1][1], sjis("ｺﾝﾆﾁﾊ "));
    EXPECT_EQ(data.wabunTexts[1][2], sjis("ﾖﾛｼｸ, ﾄﾞｳｿﾞ"));
    EXPECT_EQ(data.wabunTexts[1][4], "d");
    EXPECT_EQ(data.wabunTexts[2][1], "e");  // unquoted: the blanks around it are no part of it
    EXPECT_EQ(data.wabunTexts[2][4], "h");
    EXPECT_EQ(data.wabunTexts[0][1], "");
    EXPECT_EQ(data.wabunTexts[1][0], "");
    // The file is closed afterwards: another one can be read.
    EXPECT_TRUE(platform::atEndOfFile());
}

TEST_F(WabunTexts, FullTableOf100Records) {
    std::string file = "100\r\n";
    for (int r = 1; r <= 100; ++r) file += std::to_string(r) + ",a" + std::to_string(r) + ",b,c,d\r\n";
    ASSERT_EQ(loadFails(file), "");
    EXPECT_EQ(data.wabunTextCount, 100);
    EXPECT_EQ(data.wabunTexts[100][1], "a100");
}

TEST_F(WabunTexts, FaultsStopTheStartUpNamingWhatIsWrong) {
    const struct {
        const char* file;
        const char* message;
    } cases[] = {
        {"", "wabun.dat: the record count is missing"},
        {"101\r\n", "wabun.dat: the record count 101 is not a whole number from 0 to 100"},
        {"-1\r\n", "wabun.dat: the record count -1 is not a whole number from 0 to 100"},
        {"1.5\r\n", "wabun.dat: the record count 1.5 is not a whole number from 0 to 100"},
        {"32junk\r\n", "wabun.dat: the record count is not a number"},
        {"abc\r\n", "wabun.dat: the record count is not a number"},
        {"2\r\n1,a,b,c,d\r\n", "wabun.dat: record 2, number: the file ends here"},
        {"1\r\n1,a,b\r\n", "wabun.dat: record 1, text 3: the file ends here"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(loadFails(c.file), c.message);
    }
}

TEST(WabunFile, MissingFileStopsTheStartUp) {
    TestMachine machine;
    auto data = std::make_unique<GameData>();
    try {
        loadWabunTexts(*data);
        FAIL() << "loaded without a file";
    } catch (const platform::FatalError& e) {
        EXPECT_NE(std::string(e.what()).find("wabun.dat"), std::string::npos) << e.what();
    }
}

}  // namespace
