// The operator-text area as the decoder's reads are shown on it: where its cursor goes, the
// scroll, and the cells HH blanks.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "morse/decoder.h"
#include "morse/tables.h"
#include "platform/machine/machine.h"
#include "screen/main_screen.h"
#include "screen/operator_text.h"
#include "state/core_state.h"
#include "support/morse_patterns.h"
#include "support/morse_tables.h"
#include "support/test_machine.h"

namespace {

class OperatorText : public testing::Test {
protected:
    void SetUp() override {
        s.data = &builtMorseTables();
        homeTextCursor(s);
    }
    // Decodes the path and shows what was read, as key sampling does.
    void decode(int index) {
        s.elementIndex = index;
        showReadCharacter(s, decodeCharacter(s));
    }
    void word(const std::string& text, bool gap = true) {
        for (int path : wordPaths(text, gap)) decode(path);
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

constexpr int hh = morse_sign::hh;

TEST_F(OperatorText, HHBlanksTheLastWord) {
    word("CQ");
    word("DE");
    word("JA1ZZZ", false);
    decode(hh);
    EXPECT_EQ(row(17), "   ＣＱ  ＤＥ");
}

TEST_F(OperatorText, HHWithNothingKeptBlanksTheCellBeforeTheCursor) {
    decode(hh);
    EXPECT_EQ(s.txRow, 17);
    EXPECT_EQ(s.txColumn, 4);
}

TEST_F(OperatorText, HHOfAWordThatWrappedReturnsToWhereItBegan) {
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

TEST_F(OperatorText, HHOfAWordLongerThanBothRowsClearsThemAndStaysOnTheArea) {
    for (int i = 0; i < 80; ++i) decode(treeIndex("."));
    ASSERT_EQ(s.txRow, 18);
    decode(hh);
    EXPECT_EQ(s.operatorText, "");
    EXPECT_EQ(s.txRow, 17);
    EXPECT_EQ(s.txColumn, 4);
    EXPECT_EQ(row(17), "");
    EXPECT_EQ(row(18), "");
}

TEST_F(OperatorText, AreaScrollsAfter72Cells) {
    for (int i = 0; i < 72; ++i) decode(treeIndex("."));
    EXPECT_EQ(s.txRow, 18);
    EXPECT_EQ(s.txColumn, 4);
    std::string full = "   ";
    for (int i = 0; i < 36; ++i) full += "Ｅ";
    EXPECT_EQ(row(17), full);
    EXPECT_EQ(row(18), "");
}

TEST_F(OperatorText, HoreTakesTheSignsCellAndOneMore) {
    s.operatorCqActive = true;
    decode(treeIndex("-..---"));
    EXPECT_EQ(row(17), "   ﾎﾚ");
    EXPECT_EQ(s.txColumn, 8);
}

}  // namespace
