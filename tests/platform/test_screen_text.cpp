// The text grid: cells, wrapping, the viewport that scrolls, clearing, the cursor.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/machine/machine.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "support/test_machine.h"
#include "test_screen_probe.h"

using platform::sjis;

namespace {

// Tests the text grid together with the pixels it paints, since both have to change in step. On
// the fixture's TestMachine a test places the cursor, prints or clears, then reads cells back
// through `probe::row` and colours through `probe::count` and `probe::ink`. Rows and columns count
// from 1 and pixels from 0, with cells of 8 by 16, so row r starts at pixel row (r - 1) * 16. The
// last two tests start the machine themselves on a `CountingBackend`, whose clock they set by
// hand, to check when a frame is shown.
struct ScreenText : ::testing::Test {
    TestMachine machine;
};

// The pixels of one text row, to compare a row before and after a scroll.
std::vector<int> rowPixels(int row) {
    std::vector<int> pixels;
    for (int y = (row - 1) * 16; y < row * 16; ++y)
        for (int x = 0; x < machine::screenWidth; ++x) pixels.push_back(probe::pixel(x, y));
    return pixels;
}

TEST_F(ScreenText, PrintsAtTheCursorInTheTextColourOverABlackCell) {
    platform::drawLine(0, 32, 100, 47, 4, platform::Shape::filledBox);  // red behind row 3
    platform::setTextColour(14);
    platform::locate(3, 5);
    platform::printText("AB");
    EXPECT_EQ(platform::cursorRow(), 3);
    EXPECT_EQ(platform::cursorColumn(), 7);
    EXPECT_EQ(machine::textRowUtf8(3), "    AB" + std::string(74, ' '));
    // The whole cell is painted: glyph in yellow, the rest black, no red left.
    const int x = 4 * 8;
    // The two cells cover 16 by 16 pixels. How much of that a glyph fills depends on the font, so
    // the test asks only for more than 10 yellow pixels.
    EXPECT_GT(probe::count(14, x, 32, x + 15, 47), 10);
    EXPECT_EQ(probe::count(4, x, 32, x + 15, 47), 0);
    EXPECT_EQ(probe::count(14, x, 32, x + 15, 47) + probe::count(0, x, 32, x + 15, 47), 16 * 16);
    EXPECT_GT(probe::count(4, 0, 32, x - 1, 47), 0);  // the cells before keep the red
}

TEST_F(ScreenText, TextPastColumn80ContinuesOnTheNextRow) {
    platform::locate(5, 78);
    platform::printText("ABCDE");
    EXPECT_EQ(probe::row(5), std::string(77, ' ') + "ABC");
    EXPECT_EQ(probe::row(6), "DE");
    EXPECT_EQ(platform::cursorRow(), 6);
    EXPECT_EQ(platform::cursorColumn(), 3);
}

TEST_F(ScreenText, AFullRowAndALineEndMoveDownOneRowOnly) {
    platform::locate(5, 1);
    platform::printText(std::string(80, 'x'), true);
    // The full row leaves the cursor waiting behind column 80, and the line end uses up that
    // waiting wrap. If both counted, the cursor would be on row 7.
    EXPECT_EQ(platform::cursorRow(), 6);
    EXPECT_EQ(platform::cursorColumn(), 1);
}

TEST_F(ScreenText, FillingTheBottomRowDoesNotScrollUntilTheNextCharacter) {
    platform::locate(24, 1);
    platform::printText("above");
    platform::locate(25, 1);
    platform::printText(std::string(80, 'y'));
    EXPECT_EQ(probe::row(24), "above");
    // Only this character carries out the waiting wrap: the rows scroll up by one, the row of y
    // moves to 24 and z starts the empty row 25.
    platform::printText("z");
    EXPECT_EQ(probe::row(24), std::string(80, 'y'));
    EXPECT_EQ(probe::row(25), "z");
}

TEST_F(ScreenText, ADoubleByteCharacterAtColumn80MovesToTheNextRow) {
    platform::locate(5, 80);
    // Each character needs two columns and only column 80 is left. A character is not split over
    // two rows, so column 80 stays blank and both go to columns 1 to 4 of row 6.
    platform::printText(sjis("あい"));
    EXPECT_EQ(probe::row(5), "");
    EXPECT_EQ(probe::ink(5, 80), 0);
    EXPECT_EQ(probe::row(6), "あい");
    EXPECT_EQ(platform::cursorColumn(), 5);
    EXPECT_GT(probe::ink(6, 1, 2), 0);
}

TEST_F(ScreenText, JapaneseRowsReadBackAsUtf8WithEachCharacterOnce) {
    platform::locate(21, 58);
    platform::printText(sjis("受信速度  60 文字/分"));
    // Twenty columns: seven full-width characters take 14, and the three blanks, the two digits
    // and the slash take one each.
    EXPECT_EQ(platform::cursorColumn(), 58 + 20);
    EXPECT_EQ(probe::row(21), std::string(57, ' ') + "受信速度  60 文字/分");

    // Half-width katakana take one column each; the full-width hyphen-minus round-trips.
    platform::locate(18, 13);
    platform::printText(sjis("ﾎﾚ 交信デ－タ読み込み"));
    EXPECT_EQ(platform::cursorColumn(), 13 + 3 + 9 * 2);
    EXPECT_EQ(probe::row(18), std::string(12, ' ') + "ﾎﾚ 交信デ－タ読み込み");
    EXPECT_GT(probe::ink(18, 13), 0);
    EXPECT_GT(probe::ink(18, 14), 0);
    // The nine full-width characters begin at column 16, behind two katakana and a blank, and the
    // last one starts at column 32.
    for (int column = 16; column < 34; column += 2) EXPECT_GT(probe::ink(18, column, 2), 0) << column;
}

TEST_F(ScreenText, OverwritingHalfADoubleByteCharacterBlanksTheOtherHalf) {
    platform::locate(3, 1);
    platform::printText(sjis("あい"));
    platform::locate(3, 2);
    // Column 2 is the second half of the first character. Its first half is no character alone, so
    // that cell must turn blank in the grid and in the pixels.
    platform::printText("A");
    EXPECT_EQ(probe::row(3), " Aい");
    EXPECT_EQ(probe::ink(3, 1), 0);
    platform::locate(3, 4);
    // The new character takes columns 4 and 5, and column 4 was the second half of the old one on
    // 3 and 4, so column 3 is blanked.
    platform::printText(sjis("う"));
    EXPECT_EQ(probe::row(3), " A う");
}

TEST_F(ScreenText, ALineEndOnTheViewportsBottomRowScrollsOnlyTheViewport) {
    platform::locate(16, 1);
    platform::printText("ABOVE");
    platform::locate(19, 1);
    platform::printText("BELOW");
    platform::setTextViewport(17, 18);
    platform::locate(17, 1);
    platform::printText("ONE");
    platform::locate(18, 1);
    platform::printText("TWO");
    // Taken before the scroll: row 18 has to reappear on row 17 pixel for pixel, and rows 16 and
    // 19, just outside the viewport, must not change.
    const std::vector<int> two = rowPixels(18);
    const std::vector<int> above = rowPixels(16);
    const std::vector<int> below = rowPixels(19);

    // The text is empty, so the line end alone sets off the scroll.
    platform::printText("", true);

    EXPECT_EQ(probe::row(17), "TWO");
    EXPECT_EQ(probe::row(18), "");
    EXPECT_EQ(rowPixels(17), two);
    EXPECT_EQ(probe::count(0, 0, 17 * 16, 639, 18 * 16 - 1), 640 * 16);
    EXPECT_EQ(probe::row(16), "ABOVE");
    EXPECT_EQ(probe::row(19), "BELOW");
    EXPECT_EQ(rowPixels(16), above);
    EXPECT_EQ(rowPixels(19), below);
    EXPECT_EQ(platform::cursorRow(), 18);
    EXPECT_EQ(platform::cursorColumn(), 1);
}

TEST_F(ScreenText, TheStartUpViewportIsRows1To25AndResetRestoresIt) {
    platform::locate(26, 1);
    platform::printText("OUTSIDE");
    platform::locate(1, 1);
    platform::printText("FIRST");
    platform::locate(25, 1);
    // The line end on row 25 scrolls rows 1 to 25 by one, which drops FIRST at the top and lifts
    // LAST to row 24. Row 26 lies below the viewport and stays.
    platform::printText("LAST", true);
    EXPECT_EQ(probe::row(1), "");
    EXPECT_EQ(probe::row(24), "LAST");
    EXPECT_EQ(probe::row(26), "OUTSIDE");

    // This narrow viewport is set only to be undone; AGAIN reaching row 24 shows that rows 1 to 25
    // scroll again.
    platform::setTextViewport(17, 18);
    platform::resetTextViewport();
    platform::locate(25, 1);
    platform::printText("AGAIN", true);
    EXPECT_EQ(probe::row(24), "AGAIN");
    EXPECT_EQ(probe::row(26), "OUTSIDE");
}

TEST_F(ScreenText, ClearingTheWholeScreenBlanksPixelsAndCellsAndHomesTheCursor) {
    platform::setTextViewport(5, 10);
    platform::locate(28, 3);
    platform::printText("TEXT");
    platform::drawLine(0, 0, 639, 479, 9);
    platform::clearScreen(0);
    EXPECT_EQ(probe::count(0), 640 * 480);
    EXPECT_EQ(probe::row(28), "");
    // Home is the top row of the text viewport, not of the screen, although the clearing also
    // reaches cells outside it, such as row 28.
    EXPECT_EQ(platform::cursorRow(), 5);
    EXPECT_EQ(platform::cursorColumn(), 1);
}

TEST_F(ScreenText, ClearingTheTextViewportKeepsTheRowsAroundIt) {
    for (int row = 4; row <= 7; ++row) {
        platform::locate(row, 1);
        platform::printText("ROW");
    }
    platform::drawLine(600, 64, 600, 127, 9);  // behind rows 5 to 8
    platform::setTextViewport(5, 6);
    platform::clearScreen(2);
    EXPECT_EQ(probe::row(4), "ROW");
    EXPECT_EQ(probe::row(5), "");
    EXPECT_EQ(probe::row(6), "");
    EXPECT_EQ(probe::row(7), "ROW");
    // The line has one pixel on each pixel row from 64 to 127. Rows 5 and 6 are pixel rows 64 to
    // 95 and lose theirs; the 32 below stay.
    EXPECT_EQ(probe::count(9, 600, 64, 600, 95), 0);
    EXPECT_EQ(probe::count(9, 600, 96, 600, 127), 32);
    EXPECT_EQ(platform::cursorRow(), 5);
}

TEST_F(ScreenText, ClearingTheGraphicsViewportClearsItsPixelsAndTheCellsInside) {
    platform::drawLine(0, 0, 639, 479, 7, platform::Shape::filledBox);
    platform::locate(2, 1);
    platform::printText("INSIDE");
    platform::locate(7, 1);
    platform::printText("ACROSS");  // row 7 is pixel rows 96..111
    platform::setViewport(0, 0, 639, 99);
    platform::clearScreen(1);
    // Pixels are cleared exactly down to row 99, but a cell is emptied only if it lies wholly
    // inside. ACROSS loses its top four pixel rows, 96 to 99, and still stays in the grid. The
    // count of grey starts at 112 because printing has painted black cells into row 7.
    EXPECT_EQ(probe::count(0, 0, 0, 639, 99), 640 * 100);
    EXPECT_EQ(probe::count(7, 0, 112, 639, 479), 640 * 368);
    EXPECT_EQ(probe::row(2), "");
    EXPECT_EQ(probe::row(7), "ACROSS");

    // Without a region: the graphics viewport while one is set, else the whole screen.
    platform::resetViewport();
    platform::drawLine(0, 0, 639, 479, 7, platform::Shape::filledBox);
    platform::setViewport(0, 0, 639, 99);
    platform::clearScreen();
    EXPECT_EQ(probe::count(0), 640 * 100);
    platform::resetViewport();
    platform::clearScreen();
    EXPECT_EQ(probe::count(0), 640 * 480);
    EXPECT_EQ(probe::row(7), "");
}

TEST_F(ScreenText, TheUnderlineCursorIsShownOverThePictureWithoutDamagingIt) {
    // The red line lies just where the cursor of row 10 will be drawn, so a pixel the cursor fails
    // to give back would be missing from the 640.
    const int scanY = 9 * 16 + 14;
    platform::drawLine(0, scanY, 639, scanY, 4);
    platform::locate(10, 5);
    EXPECT_EQ(probe::count(15), 0) << "hidden until a locate shows it";
    // The values 14, 14 show the cursor as a single line, 14 pixel rows below the top of the cell
    // and 8 pixels wide.
    platform::locate(10, 5, 14, 14);
    EXPECT_EQ(probe::count(15, 32, scanY, 39, scanY), 8);
    EXPECT_EQ(probe::count(15), 8);
    platform::locate(12, 5);  // stays visible, moves
    EXPECT_EQ(probe::count(4, 0, scanY, 639, scanY), 640);
    EXPECT_EQ(probe::count(15, 32, 11 * 16 + 14, 39, 11 * 16 + 14), 8);

    // After a full row the cursor waits under column 80.
    platform::locate(12, 1);
    platform::printText(std::string(80, ' '));
    // Column 81 stands for the waiting wrap. The cursor itself is drawn at pixels 632 to 639, as
    // there is no cell further right.
    EXPECT_EQ(platform::cursorColumn(), 81);
    EXPECT_EQ(probe::count(15, 79 * 8, 11 * 16 + 14, 639, 11 * 16 + 14), 8);
}

TEST_F(ScreenText, EveryChangeMarksTheFrameDirtyOnce) {
    // Taking the mark also clears it, so this first call removes what the start-up left and the
    // checks below begin unmarked.
    machine::takeFrameDirty();
    EXPECT_FALSE(machine::takeFrameDirty());
    platform::printText("A");
    EXPECT_TRUE(machine::takeFrameDirty());
    EXPECT_FALSE(machine::takeFrameDirty());
    platform::locate(3, 3, 15, 15);
    EXPECT_TRUE(machine::takeFrameDirty());
    platform::drawLine(1, 1, 2, 2, 5);
    EXPECT_TRUE(machine::takeFrameDirty());
}

// A backend that counts the frames it is shown, on a clock the test moves.
struct CountingBackend : machine::Backend {
    double t = 0;
    int frames = 0;
    double now() override { return t; }
    double wallClock() override { return 0; }
    // A wait moves the clock straight to its end, so it takes no real time.
    void waitUntil(double until) override { t = until; }
    void present(const std::uint8_t*) override { ++frames; }
    bool hasAudioDevice() override { return false; }
    void audioOut(const float*, std::size_t) override {}
};

TEST(ScreenPresenting, AChangedFrameIsShownAtMostSixtyTimesASecond) {
    CountingBackend backend;
    machine::Config config;
    config.dataDir = ::testing::TempDir();
    machine::start(backend, config);
    machine::presentIfDue();
    EXPECT_EQ(backend.frames, 1) << "a fresh start shows its first frame";
    machine::presentIfDue();
    EXPECT_EQ(backend.frames, 1) << "nothing changed";
    platform::printText("A");
    // At sixty frames a second one lasts about 16.7 ms. The first was shown at 0, so 10 ms is too
    // soon and 20 ms is due, and the change must not be lost in between.
    backend.t = 0.010;
    machine::presentIfDue();
    EXPECT_EQ(backend.frames, 1) << "too soon";
    backend.t = 0.020;
    machine::presentIfDue();
    EXPECT_EQ(backend.frames, 2);
    // Much time has passed but nothing was drawn, so no frame is due.
    backend.t = 1;
    machine::presentIfDue();
    EXPECT_EQ(backend.frames, 2);
    // The machine was started on a local backend, so it is stopped before that goes out of scope.
    machine::stop();
}

TEST(ScreenPresenting, DrawingThatLeavesThePictureAsItWasShowsNoFrame) {
    CountingBackend backend;
    machine::Config config;
    config.dataDir = ::testing::TempDir();
    machine::start(backend, config);
    machine::presentIfDue();
    // A needle erased and drawn again where it stood, as the meter does every element.
    platform::drawLine(10, 10, 60, 40, 14);
    backend.t = 1;
    machine::presentIfDue();
    EXPECT_EQ(backend.frames, 2);
    // Both lines are drawn between two presents, so the pixels end up equal to those last shown.
    // Drawing alone marks the frame dirty, so that mark cannot decide whether to show it.
    platform::drawLine(10, 10, 60, 40, 0);
    platform::drawLine(10, 10, 60, 40, 14);
    backend.t = 2;
    machine::presentIfDue();
    EXPECT_EQ(backend.frames, 2);
    // A change right after is shown at once: the skipped frame did not count as one shown.
    platform::drawLine(10, 10, 60, 40, 0);
    // This is 1 ms after the skipped frame and 1.001 s after the last one shown, so it would be
    // too soon if the skipped one had counted.
    backend.t = 2.001;
    machine::presentIfDue();
    EXPECT_EQ(backend.frames, 3);
    // After a restart the first frame is shown even when it is the same.
    machine::stop();
    // The clock has not moved since the last frame, so the restart has to forget the time of that
    // frame as well as its picture.
    machine::start(backend, config);
    machine::presentIfDue();
    EXPECT_EQ(backend.frames, 4);
    machine::stop();
}

}  // namespace
