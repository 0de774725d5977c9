// The decoder on given paths: what the over's text keeps, where the cursor of the operator-text
// area goes, and the sign cases, without keying.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "morse/decoder.h"
#include "morse/tables.h"
#include "platform/machine/machine.h"
#include "platform/platform.h"
#include "screen/main_screen.h"
#include "screen/operator_text.h"
#include "state/core_state.h"
#include "support/test_machine.h"

namespace {

// Tree index of a pattern of "." and "-".
int pathOf(const std::string& pattern) {
    int index = 0;
    for (char c : pattern) index = 2 * index + (c == '.' ? 1 : 2);
    return index;
}

class Decoder : public testing::Test {
protected:
    void SetUp() override {
        loadMorseTables(s);
        homeTextCursor(s);
    }
    // Decodes the path and shows what was read, as key sampling does.
    ReadCharacter decode(int index) {
        s.elementIndex = index;
        const ReadCharacter read = decodeCharacter(s);
        showReadCharacter(s, read);
        return read;
    }
    // Letters and digits of a word, then the blank of a word gap unless `gap` is false.
    void word(const std::string& text, bool gap = true) {
        for (char c : text) decode(pathOf(code(c)));
        if (gap) decode(0);
    }
    static std::string code(char c) {
        switch (c) {
        case 'A': return ".-";
        case 'C': return "-.-.";
        case 'D': return "-..";
        case 'E': return ".";
        case 'J': return ".---";
        case 'Q': return "--.-";
        case 'Z': return "--..";
        case '1': return ".----";
        default: return "";
        }
    }
    // A row of the text grid without its trailing blanks.
    std::string row(int r) {
        std::string text = machine::textRowUtf8(r);
        text.erase(text.find_last_not_of(' ') + 1);
        return text;
    }

    TestMachine machine;
    std::unique_ptr<CoreState> state = std::make_unique<CoreState>();
    CoreState& s = *state;
};

constexpr int hh = 255;

TEST_F(Decoder, HHDeletesTheLastWordAndThenTheOneBefore) {
    word("CQ");
    word("DE");
    word("JA1ZZZ", false);
    decode(hh);
    EXPECT_EQ(s.operatorText, "CQ DE ");
    EXPECT_EQ(row(17), "   ＣＱ  ＤＥ");
    decode(hh);
    EXPECT_EQ(s.operatorText, "CQ ");
    EXPECT_EQ(s.lastDecodedChar, "HH");
}

TEST_F(Decoder, HHWithNothingKeptBlanksTheCellBeforeTheCursor) {
    decode(hh);
    EXPECT_EQ(s.operatorText, "");
    EXPECT_EQ(s.txRow, 17);
    EXPECT_EQ(s.txColumn, 4);
}

TEST_F(Decoder, HHOfAWordThatWrappedReturnsToWhereItBegan) {
    for (int i = 0; i < 11; ++i) word("CQ");  // 33 cells of row 17
    word("JA1ZZZ", false);                    // 3 cells on row 17, 3 on row 18
    ASSERT_EQ(s.txRow, 18);
    ASSERT_EQ(s.txColumn, 10);
    decode(hh);
    EXPECT_EQ(s.txRow, 17);
    EXPECT_EQ(s.txColumn, 70);  // the cell of the J
    EXPECT_EQ(row(18), "");
    EXPECT_EQ(row(17), "   ＣＱ  ＣＱ  ＣＱ  ＣＱ  ＣＱ  ＣＱ  ＣＱ  ＣＱ  ＣＱ  ＣＱ  ＣＱ");
}

TEST_F(Decoder, HHOfAWordLongerThanBothRowsClearsThemAndStaysOnTheArea) {
    for (int i = 0; i < 80; ++i) decode(pathOf("."));
    ASSERT_EQ(s.txRow, 18);
    decode(hh);
    EXPECT_EQ(s.operatorText, "");
    EXPECT_EQ(s.txRow, 17);
    EXPECT_EQ(s.txColumn, 4);
    EXPECT_EQ(row(17), "");
    EXPECT_EQ(row(18), "");
}

TEST_F(Decoder, AreaScrollsAfter72Cells) {
    for (int i = 0; i < 72; ++i) decode(pathOf("."));
    EXPECT_EQ(s.txRow, 18);
    EXPECT_EQ(s.txColumn, 4);
    std::string full = "   ";
    for (int i = 0; i < 36; ++i) full += "Ｅ";
    EXPECT_EQ(row(17), full);
    EXPECT_EQ(row(18), "");
}

TEST_F(Decoder, HoreSwitchesJapaneseOnExceptDuringTheOperatorsCq) {
    const int hore = pathOf("-..---");
    s.operatorCqActive = true;
    decode(hore);
    EXPECT_EQ(s.wabunOffset, 0);
    EXPECT_EQ(row(17), "   ﾎﾚ");
    EXPECT_EQ(s.txColumn, 8);  // the sign and one cell more

    s.operatorCqActive = false;
    decode(hore);
    EXPECT_EQ(s.wabunOffset, 100);
    EXPECT_FALSE(decode(pathOf(".-.-.")).endsOver);
    EXPECT_EQ(s.operatorText, platform::sjis("ﾝ"));

    decode(pathOf("...-."));  // ラタ
    EXPECT_EQ(s.wabunOffset, 0);
    EXPECT_TRUE(decode(pathOf(".-.-.")).endsOver);  // AR again
    EXPECT_EQ(s.operatorText, platform::sjis("ﾝ"));
}

TEST_F(Decoder, JapanesePathsBeyondTheListAddNothing) {
    s.wabunOffset = 100;
    decode(pathOf("-.-----"));  // 100 + 190: past the terminator
    EXPECT_EQ(s.operatorText, "");
    decode(400);  // above the ceiling: read as 256 + 100
    EXPECT_EQ(s.elementIndex, 256);
    EXPECT_EQ(s.operatorText, "");
}

TEST_F(Decoder, TheHundredAndFirstBlankOfSilenceEndsTheOver) {
    for (int i = 0; i < 100; ++i) EXPECT_FALSE(decode(0).silenceEnd);
    EXPECT_TRUE(decode(0).silenceEnd);
    EXPECT_EQ(s.operatorText, "");
}

}  // namespace
