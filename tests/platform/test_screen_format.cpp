// Number form, formatted output and the Shift-JIS conversions.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/machine/machine.h"
#include "platform/run.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "support/test_machine.h"
#include "test_screen_probe.h"

using platform::sjis;

namespace {

// Pins down what numbers and format strings turn into on the screen, and the conversions between
// UTF-8 and Shift-JIS. The number form is compared as a plain string, while the printing tests run
// on the fixture's TestMachine and read the row back through `probe::row`, which drops trailing
// blanks. The conversion tests set up no machine.
TEST(ScreenNumberForm, BlankOrMinusDigitsAndOneTrailingBlank) {
    // A whole number such as 20261231 keeps its eight digits, while 12345678.5 is rounded to seven
    // and gets an exponent, 1.234568E+07. The same rounding turns 0.1 + 0.2 into .3.
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {5, " 5 "},
        {-5, "-5 "},
        {0, " 0 "},
        {-0.0, " 0 "},
        {51.5, " 51.5 "},
        {0.5, " .5 "},
        {-0.5, "-.5 "},
        {123.456, " 123.456 "},
        {0.1 + 0.2, " .3 "},
        {1.0 / 3, " .3333333 "},
        {2.0 / 3, " .6666667 "},
        {1234567, " 1234567 "},
        {20261231, " 20261231 "},
        {-32000, "-32000 "},
        {1e-5, " 1E-05 "},
        {12345678.5, " 1.234568E+07 "},
    };
    for (const auto& c : cases) EXPECT_EQ(platform::numberText(c.value), c.text) << c.value;
}

struct ScreenFormat : ::testing::Test {
    // The member has the name of the namespace, but before `::` the language looks only for
    // namespaces and types, so `machine::` still means the namespace.
    TestMachine machine;
};

TEST_F(ScreenFormat, PrintNumberPrintsTheNumberFormAtTheCursor) {
    platform::locate(10, 13);
    platform::printNumber(2026);
    platform::printNumber(-1.5, true);
    // Twelve blanks stand before column 13. The one blank between the numbers is the trailing one
    // of 2026, as the minus takes the sign place of -1.5.
    EXPECT_EQ(probe::row(10), std::string(12, ' ') + " 2026 -1.5");
    EXPECT_EQ(platform::cursorRow(), 11);
}

TEST_F(ScreenFormat, PrintUsingFillsFieldsInOrder) {
    using V = std::vector<platform::UsingValue>;
    const struct {
        const char* format;
        V values;
        const char* shown;
    } cases[] = {
        {"DXCC ### ", V{5.0}, "DXCC   5"},
        {"CQ ## ", V{40.0}, "CQ 40"},
        {"ITU ##", V{0.0}, "ITU  0"},
        {" ####年 ##月 ##日 ", V{2026.0, 1.0, 15.0}, " 2026年  1月 15日"},
        {"受信速度 ### 文字/分  ", V{60.0}, "受信速度  60 文字/分"},
        {" ##時 ##分 (JST)", V{0.0, 7.0}, "  0時  7分 (JST)"},
        {"###", V{2.5}, "  3"},
        {"###", V{-5.0}, " -5"},
        {"Band & MHz", V{std::string("3.5")}, "Band 3.5 MHz"},
        {"[&]", V{std::string("")}, "[]"},
        // A number too wide for its field is printed whole behind "%".
        {"CQ ## ", V{123.0}, "CQ %123"},
        {"##", V{-10.0}, "%-10"},
        // More fields than values: stop at the first field without one.
        {"A ## B ## C", V{1.0}, "A  1 B"},
        {"no fields", V{}, "no fields"},
        // More values than fields: the format starts again.
        {"## ", V{1.0, 2.0}, " 1  2"},
    };
    for (const auto& c : cases) {
        // Blank all 80 columns first and go back, or the end of a longer earlier case would show
        // behind a shorter one.
        platform::locate(5, 1);
        platform::printText(std::string(80, ' '));
        platform::locate(5, 1);
        platform::printUsing(sjis(c.format), c.values);
        EXPECT_EQ(probe::row(5), c.shown) << c.format;
    }
}

TEST_F(ScreenFormat, PrintUsingLeavesTheCursorBehindTheFieldOrOnTheNextRow) {
    platform::locate(20, 57);
    platform::printUsing("DXCC ### ", {12.0});
    EXPECT_EQ(platform::cursorRow(), 20);
    // The format is nine characters long with its trailing blank, so the cursor goes from column
    // 57 to 57 + 9 = 66.
    EXPECT_EQ(platform::cursorColumn(), 66);
    platform::printUsing("##", {1.0}, true);
    EXPECT_EQ(platform::cursorRow(), 21);
    EXPECT_EQ(platform::cursorColumn(), 1);
}

TEST_F(ScreenFormat, PrintUsingRefusesAValueOfTheWrongKind) {
    EXPECT_THROW(platform::printUsing("###", {std::string("x")}), std::invalid_argument);
    EXPECT_THROW(platform::printUsing("&", {1.0}), std::invalid_argument);
}

TEST(ScreenShiftJis, ConvertsWithCodePage932) {
    // ASCII stays as it is, half-width katakana take one byte each and full-width characters two.
    EXPECT_EQ(sjis("A1 "), "A1 ");
    EXPECT_EQ(sjis("ﾎﾚ"), "\xCE\xDA");
    EXPECT_EQ(sjis("－"), "\x81\x7C");  // full-width hyphen-minus
    EXPECT_EQ(sjis("受信"), "\x8E\xF3\x90\x4D");
    for (const char* text :
         {"デ－タ", "～", "＼", "ﾒﾆｭｰ", "Ｖ    Ｅ　　Ｌ　　Ｋ", "嵐は過ぎ去りましたか (Y/N)"})
        EXPECT_EQ(platform::toUtf8(sjis(text)), text);
}

TEST(ScreenShiftJis, KeepsEachConversion) {
    const std::string& first = sjis("交信中");
    // The addresses are compared, not the texts: an equal text from another buffer must find the
    // same stored string, so the lookup goes by content and not by pointer.
    EXPECT_EQ(&sjis("交信中"), &first);
    std::string built = "交信";
    built += "中";
    EXPECT_EQ(&sjis(built.c_str()), &first);
}

TEST(ScreenShiftJis, ATextWithoutAShiftJisFormIsAFault) {
    EXPECT_THROW(sjis("\xF0\x9F\x98\x80"), platform::FatalError);
}

TEST(ScreenShiftJis, BytesThatAreNoCharacterReadAsAQuestionMark) {
    // The literal is split so that `B` is not taken as one more digit of the hex escape.
    EXPECT_EQ(platform::toUtf8("A\xA0"
                               "B"),
              "A?B");
    // 0x81 opens a two-byte character, and here the text ends before the second byte.
    EXPECT_EQ(platform::toUtf8("A\x81"), "A?");
}

}  // namespace
