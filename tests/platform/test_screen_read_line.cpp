// Line input with echo, and numbers read from it.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "platform/input.h"
#include "platform/machine/machine.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "support/test_machine.h"
#include "test_screen_probe.h"

using platform::sjis;

namespace {

// Tests line input by queueing keys ahead of the read, then comparing the returned text, the echo
// on the rows and the cursor. `type` feeds characters one at a time, and the `\r` in a text is the
// Enter that finishes a line. For an answer that comes later, `LateTyping` is set as the input
// source and types its keys once the clock reaches its time.
void type(const std::string& keys) {
    for (char c : keys) machine::pressCharacter(c);
}

// Types its text at a given moment, as a user who takes a while to answer.
struct LateTyping : machine::InputSource {
    double at;
    std::string keys;
    bool done = false;
    LateTyping(double t, std::string k) : at(t), keys(std::move(k)) {}
    // After the keys are out, the largest double stands for no further event.
    double nextEventTime() override { return done ? std::numeric_limits<double>::max() : at; }
    void deliverUntil(double t) override {
        // The flag keeps the text from being typed again when the clock moves on past `at`.
        if (done || t < at) return;
        type(keys);
        done = true;
    }
    void atStepBoundary() override {}
};

struct ScreenReadLine : ::testing::Test {
    TestMachine machine;
};

TEST_F(ScreenReadLine, EchoesTheLineAfterThePromptAndMovesToTheNextRow) {
    platform::locate(12, 1);
    type("JA1ZZZ\r");
    EXPECT_EQ(platform::readLine(sjis("  あなたのコールサインを入力してください "), true), "JA1ZZZ");
    EXPECT_EQ(probe::row(12), "  あなたのコールサインを入力してください ? JA1ZZZ");
    EXPECT_EQ(platform::cursorRow(), 13);
    EXPECT_EQ(platform::cursorColumn(), 1);
}

TEST_F(ScreenReadLine, WithoutTheQuestionMarkThePromptStandsAlone) {
    platform::locate(3, 1);
    type("9\r");
    EXPECT_EQ(platform::readLine("Hour ", false), "9");
    EXPECT_EQ(probe::row(3), "Hour 9");
}

TEST_F(ScreenReadLine, BackspaceTakesBackTheLastCharacter) {
    platform::locate(3, 1);
    // The line goes ab, a, ac, a, empty. The last Backspace finds nothing to take and must leave
    // the prompt alone.
    type("ab\bc\b\b\bxy\r");
    EXPECT_EQ(platform::readLine(">", false), "xy");
    EXPECT_EQ(probe::row(3), ">xy");
}

TEST_F(ScreenReadLine, BackspaceReachesBackOverAWrappedRow) {
    platform::locate(3, 75);
    // The digits 1 to 5 fill columns 76 to 80 and 6 wraps to row 4, so the two Backspaces have to
    // clear a cell on each row.
    type("123456\b\b\r");
    EXPECT_EQ(platform::readLine(">", false), "1234");
    EXPECT_EQ(probe::row(3), std::string(74, ' ') + ">1234");
    EXPECT_EQ(probe::row(4), "");
}

TEST_F(ScreenReadLine, AnAnswerWithALastColumnStaysOnItsRow) {
    platform::locate(3, 70);
    // Columns 71 to 75 hold five characters; keys beyond them are ignored, Backspace and
    // Enter still work.
    type("abcdefgh\bxyz\r");
    // Here abcde fills the room, fgh is ignored, Backspace takes the e, x takes its place and yz
    // is ignored again.
    EXPECT_EQ(platform::readLine(">", false, 75), "abcdx");
    EXPECT_EQ(probe::row(3), std::string(69, ' ') + ">abcdx");
    EXPECT_EQ(probe::row(4), "");

    platform::locate(5, 1);
    // The prompt with its question mark and blank takes columns 1 to 6, so up to column 10 only
    // four of the 200 sevens fit.
    type(std::string(200, '7') + "\r");
    EXPECT_EQ(platform::readNumberLine("Year", true, 10), 7777);
    EXPECT_EQ(probe::row(5), "Year? 7777");
    EXPECT_EQ(probe::row(6), "");

    platform::locate(7, 79);
    type("abc\r");
    EXPECT_EQ(platform::readLine(">>", false, 80), "") << "no room left after the prompt";
}

TEST_F(ScreenReadLine, ExtendedAndControlKeysAreNotPartOfTheLine) {
    platform::locate(3, 1);
    machine::pressCharacter('a');
    // The arrow key and character 27, Escape, must leave no trace, while 0xB1, though outside
    // ASCII, is text and stays.
    machine::pressExtended(machine::scanUp);
    machine::pressCharacter(27);
    type("\xB1\r");  // half-width katakana A
    EXPECT_EQ(platform::readLine("", false), "a\xB1");
}

TEST_F(ScreenReadLine, WaitsOnTheClockUntilTheAnswerComes) {
    LateTyping user(3.0, "yes\r");
    machine::setInputSource(&user);
    const double before = machine::now();
    EXPECT_EQ(platform::readLine("?", false), "yes");
    EXPECT_GE(machine::now() - before, 3.0);
    // The upper bound shows that the read returns soon after the keys come, within 0.1 s.
    EXPECT_LT(machine::now() - before, 3.1);
    // `user` is a local and is destroyed before the fixture's machine, so the pointer to it is
    // taken back first.
    machine::setInputSource(nullptr);
}

TEST_F(ScreenReadLine, NumbersReadInTheirUsualForms) {
    // An empty line and one of blanks count as 0 and do not ask again.
    const struct {
        const char* typed;
        double value;
    } cases[] = {
        {"", 0},   {"   ", 0},  {"42", 42},   {" -2.5 ", -2.5},
        {"+3", 3}, {".5", 0.5}, {"1e2", 100}, {"2026", 2026},
    };
    for (const auto& c : cases) {
        type(std::string(c.typed) + "\r");
        EXPECT_EQ(platform::readNumberLine("", false), c.value) << c.typed;
    }
}

TEST_F(ScreenReadLine, ANumberThatIsNoneAsksAgainWithTheSamePrompt) {
    platform::locate(12, 1);
    // All three answers are queued at once. `3x` is refused as a whole, not read as 3, and each
    // refusal takes two rows, so the good answer lands on row 12 + 2 * 2 = 16.
    type("twelve\r3x\r12\r");
    EXPECT_EQ(platform::readNumberLine("Month", true), 12);
    EXPECT_EQ(probe::row(12), "Month? twelve");
    EXPECT_EQ(probe::row(13), "Redo from start");
    EXPECT_EQ(probe::row(14), "Month? 3x");
    EXPECT_EQ(probe::row(15), "Redo from start");
    EXPECT_EQ(probe::row(16), "Month? 12");
    EXPECT_EQ(platform::cursorRow(), 17);
}

}  // namespace
