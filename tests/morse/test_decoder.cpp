// The decoder on given paths, without keying and without a machine: what the over's text
// keeps, what each read asks of the over and of the operator-text area, and the sign cases.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "morse/decoder.h"
#include "morse/tables.h"
#include "platform/text.h"
#include "state/core_state.h"
#include "support/morse_patterns.h"
#include "support/morse_tables.h"

namespace {

class Decoder : public testing::Test {
protected:
    void SetUp() override { s.data = &builtMorseTables(); }
    ReadCharacter decode(int index) {
        s.elementIndex = index;
        return decodeCharacter(s);
    }
    // Letters and digits of a word, then the blank of a word gap unless `gap` is false.
    void word(const std::string& text, bool gap = true) {
        for (int path : wordPaths(text, gap)) decode(path);
    }

    std::unique_ptr<CoreState> state = std::make_unique<CoreState>();
    CoreState& s = *state;
};

constexpr int hh = morse_sign::hh;

TEST_F(Decoder, HHDeletesTheLastWordAndThenTheOneBefore) {
    word("CQ");
    word("DE");
    word("JA1ZZZ", false);
    EXPECT_EQ(decode(hh).erased, 6);
    EXPECT_EQ(s.operatorText, "CQ DE ");
    EXPECT_EQ(decode(hh).erased, 3);
    EXPECT_EQ(s.operatorText, "CQ ");
    EXPECT_EQ(s.lastDecodedChar, "HH");
}

TEST_F(Decoder, HHWithNothingKeptErasesNothing) {
    const ReadCharacter read = decode(hh);
    EXPECT_EQ(read.sign, ReadCharacter::Sign::hh);
    EXPECT_EQ(read.erased, 0);
    EXPECT_EQ(s.operatorText, "");
}

TEST_F(Decoder, ACharacterTakesACellAndEndsWithTheOversEnd) {
    const ReadCharacter e = decode(treeIndex("."));
    EXPECT_EQ(e.shown, platform::sjis("Ｅ"));
    EXPECT_EQ(e.cells, 1);
    EXPECT_FALSE(e.endsOver);
    decode(0);
    decode(treeIndex("."));
    EXPECT_TRUE(decode(0).endsOver);  // E E
    EXPECT_EQ(s.operatorText, "E E ");
}

TEST_F(Decoder, QrsAsksForSlowerSendingAndNoEnd) {
    word("E");
    for (const char* code : {"--.-", ".-.", "..."}) decode(treeIndex(code));
    const ReadCharacter read = decode(0);
    EXPECT_TRUE(read.slowDown);
    EXPECT_FALSE(read.endsOver);
}

TEST_F(Decoder, HoreSwitchesJapaneseOnExceptDuringTheOperatorsCq) {
    const int hore = treeIndex("-..---");
    s.operatorCqActive = true;
    const ReadCharacter shown = decode(hore);
    EXPECT_EQ(s.wabunOffset, 0);
    EXPECT_EQ(shown.shown, platform::sjis("ﾎﾚ"));
    EXPECT_EQ(shown.cells, 2);  // the sign and one cell more

    s.operatorCqActive = false;
    decode(hore);
    EXPECT_EQ(s.wabunOffset, 100);
    EXPECT_FALSE(decode(treeIndex(".-.-.")).endsOver);
    EXPECT_EQ(s.operatorText, platform::sjis("ﾝ"));

    decode(treeIndex("...-."));  // ラタ
    EXPECT_EQ(s.wabunOffset, 0);
    EXPECT_TRUE(decode(treeIndex(".-.-.")).endsOver);  // AR again
    EXPECT_EQ(s.operatorText, platform::sjis("ﾝ"));
}

TEST_F(Decoder, JapanesePathsBeyondTheListAddNothing) {
    s.wabunOffset = 100;
    decode(treeIndex("-.-----"));  // 100 + 190: past the terminator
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
