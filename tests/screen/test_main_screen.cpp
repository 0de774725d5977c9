// The main screen's routines on the virtual machine: the tuning needle's geometry, the
// status fields, the frames they paint over, and the F1/F2/F4 handlers.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/machine/machine.h"
#include "platform/screen.h"
#include "screen/main_screen.h"
#include "screen/main_screen_layout.h"
#include "screen/operator_text.h"
#include "screen/radio_panel.h"
#include "state/core_state.h"
#include "support/test_machine.h"
#include "ui/function_keys.h"

namespace {

// Copies the whole framebuffer, so a picture taken here stays as it was while later drawing
// changes the live pixels.
std::vector<std::uint8_t> screenPixels() {
    const std::uint8_t* pixels = machine::framebuffer();
    return {pixels, pixels + machine::screenWidth * machine::screenHeight};
}

int pixel(int x, int y) { return machine::framebuffer()[y * machine::screenWidth + x]; }

std::string row(int r) { return machine::textRowUtf8(r); }

}  // namespace

// The angle is in degrees and the ends are in the panel's window units. The cases fit a pivot at
// (45, 55) with radii 5 and 17: at 40 degrees the far end is 45 + 17 * 0.766 = 58.0 and 55 + 17 *
// 0.643 = 65.9, which round to (58, 66).
struct NeedleCase {
    int angle;
    double x1, y1, x2, y2;
};

class TuningNeedle : public testing::TestWithParam<NeedleCase> {};

// The needle's ends are rounded to whole window units: the picture must be the line between
// those units, not the exact trigonometric ends.
TEST_P(TuningNeedle, RunsBetweenRoundedEnds) {
    TestMachine tm;
    const NeedleCase c = GetParam();
    selectPanelSystem();
    drawTuningNeedle(c.angle, 14);
    // Saved before the clear, because the expected line is drawn on the same screen.
    const auto needle = screenPixels();
    platform::clearScreen(0);
    // The expected ends are window units too, so the panel's coordinate system must be in force
    // for this line as it was for the needle.
    selectPanelSystem();
    platform::drawLine(c.x1, c.y1, c.x2, c.y2, 14);
    EXPECT_EQ(needle, screenPixels());
}

// 120 degrees is the dial position where 3.14 and an exact pi round to other units: an exact
// pi would draw from (42, 59) to (36, 70).
INSTANTIATE_TEST_SUITE_P(Angles, TuningNeedle,
                         testing::Values(NeedleCase{90, 45, 60, 45, 72}, NeedleCase{40, 49, 58, 58, 66},
                                         NeedleCase{140, 41, 58, 32, 66}, NeedleCase{120, 43, 59, 37, 70}),
                         [](const testing::TestParamInfo<NeedleCase>& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so a case with a negative angle would need another spelling.
                             return "at" + std::to_string(info.param.angle) + "degrees";
                         });

struct ClockCase {
    std::string start;
    int offset;
    std::string shown;
};

class ClockField : public testing::TestWithParam<ClockCase> {};

// The offset is added to the machine's hour and the sum wrapped into 0 to 23: 15 + 9 = 24 shows as
// 0, and 2 - 5 = -3 shows as 21. The minutes pass through unchanged.
TEST_P(ClockField, BringsTheJstHourIntoTheDay) {
    const ClockCase c = GetParam();
    TestMachine tm({.start = c.start});
    CoreState s;
    s.jstHourOffset = c.offset;
    // Starts the cursor away from its home, so that finding it at row 17, column 4 proves
    // showClock moved it.
    platform::locate(5, 5);
    showClock(s);
    EXPECT_NE(row(21).find(c.shown), std::string::npos) << row(21);
    // The clock homes the cursor to the operator-text area.
    EXPECT_EQ(platform::cursorRow(), 17);
    EXPECT_EQ(platform::cursorColumn(), 4);
}

INSTANTIATE_TEST_SUITE_P(Offsets, ClockField,
                         testing::Values(ClockCase{"2026-01-15 15:07:00", 9, "  0時  7分 (JST)"},
                                         ClockCase{"2026-01-15 02:30:00", -5, " 21時 30分 (JST)"},
                                         ClockCase{"2026-01-15 10:15:00", 0, " 10時 15分 (JST)"}));

TEST(StatusFields, BandOutsideTheFiveKeepsTheLastLabel) {
    TestMachine tm;
    CoreState s;
    // A valid index comes first to put a known label in the state; index 9 then has something to
    // leave in place.
    s.bandIndex = 5;
    showBand(s);
    EXPECT_NE(row(21).find("Band 3.5 MHz"), std::string::npos);
    s.bandIndex = 9;
    showBand(s);
    EXPECT_EQ(s.bandLabel, "3.5");
    EXPECT_NE(row(21).find("Band 3.5 MHz"), std::string::npos);
}

TEST(StatusFields, TitleShowsTheCallInUpperCaseAndTheStatusLine) {
    // The clock says December while the state's start date is 5 March. Row 21 must show the March
    // date, so the date is taken from the state and not from the clock.
    TestMachine tm({.start = "2026-12-20 10:15:00"});
    CoreState s;
    s.operatorCall = "ja1abc";
    s.startYear = 2026;
    s.startMonth = 3;
    s.startDay = 5;
    s.sendSpeedCpm = 60;
    drawKeyBarAndStatus(s);
    EXPECT_NE(row(1).find(" Ｖ    Ｅ　　Ｌ　　Ｋ　  Ver.1.50        OP: JA1ABC"), std::string::npos)
        << row(1);
    EXPECT_NE(row(20).find("DXCC   0 "), std::string::npos) << row(20);
    EXPECT_NE(row(20).find("CQ  0 "), std::string::npos);
    EXPECT_NE(row(20).find("ITU  0"), std::string::npos);
    EXPECT_NE(row(21).find(" 2026年  3月  5日 "), std::string::npos) << row(21);
    EXPECT_NE(row(21).find("受信速度  60 文字/分"), std::string::npos) << row(21);
    // A mode that is not "Y" is English; the double flip leaves it "N".
    EXPECT_FALSE(s.wabunMode);
    EXPECT_EQ(s.wabunOffText, "N");
    EXPECT_NE(row(24).find("欧文"), std::string::npos) << row(24);
}

TEST(StatusFields, FramesReappearAfterAFieldPaintsOverThem) {
    TestMachine tm;
    CoreState s;
    drawFrames(s);
    // The divider under status row 20 is pixel row 319; column 58 lies in the DXCC field.
    const int x = 57 * 8 + 4;
    // Checked with ASSERT because the rest means nothing unless the divider was there. Column 58
    // counts from 1, so its cell begins at pixel 57 * 8 = 456, and adding 4 samples the middle.
    ASSERT_EQ(pixel(x, 319), 3);
    platform::locate(20, 58);
    platform::printText("X");
    EXPECT_EQ(pixel(x, 319), 0) << "a printed cell paints its background";
    // The pixel is known to be 0 by now, so colour 3 afterwards can only come from this call
    // drawing the divider again.
    showWorkedCounts(s);
    EXPECT_EQ(pixel(x, 319), 3);
}

struct SpeedCase {
    long before;
    bool faster;
    long after;
};

class SpeedKeys : public testing::TestWithParam<SpeedCase> {};

TEST_P(SpeedKeys, StepByTenWithinTheLimits) {
    TestMachine tm;
    const SpeedCase c = GetParam();
    CoreState s;
    s.speedTimer = 85000;
    s.sendSpeedCpm = c.before;
    c.faster ? speedUp(s) : slowDown(s);
    EXPECT_EQ(s.sendSpeedCpm, c.after);
    // Integer division: a speed of 120 gives 708 and 45 gives 1888. The unit is expected at the
    // limits as well, where the speed itself does not move.
    EXPECT_EQ(s.sendDotUnit, 85000 / c.after);
}

// A step is a plain ten, not a move to the next multiple of ten, so 35 goes up to 45. Going down,
// 35 - 10 = 25 would pass the lower limit, and the result is held at 30.
INSTANTIATE_TEST_SUITE_P(Limits, SpeedKeys,
                         testing::Values(SpeedCase{120, true, 120}, SpeedCase{110, true, 120},
                                         SpeedCase{30, false, 30}, SpeedCase{40, false, 30},
                                         SpeedCase{35, true, 45}, SpeedCase{35, false, 30},
                                         SpeedCase{60, false, 50}));

TEST(ModeKey, F4EmptiesTheFrequencyAndNamesTheNewMode) {
    TestMachine tm;
    CoreState s;
    s.wabunMode = false;
    // Fills the station first, so that the empty fields after the toggle are the handler's doing
    // and not the defaults.
    s.station.dxCall = "W1AW";
    s.station.dxCountry = 12;
    s.station.workedBefore = true;
    toggleMode(s);
    EXPECT_TRUE(s.wabunMode);
    EXPECT_TRUE(s.station.dxCall.empty());
    EXPECT_EQ(s.station.dxCountry, 0);
    EXPECT_FALSE(s.station.workedBefore);
    EXPECT_FALSE(s.retuned);
    EXPECT_NE(row(24).find("   早く   遅く    送信  　和文　 Band"), std::string::npos) << row(24);
    toggleMode(s);
    EXPECT_FALSE(s.wabunMode);
    // The blanks around the mode name mix narrow and full-width spaces, in a different order for
    // each mode. The search compares bytes, so they must stay exactly as typed.
    EXPECT_NE(row(24).find("   早く   遅く    送信　  欧文　 Band"), std::string::npos) << row(24);
}

// After a full-screen page the rebuild puts back exactly the screen that start-up drew.
TEST(MainScreen, RebuildAfterAPageRestoresTheScreen) {
    TestMachine tm({.start = "2026-12-20 10:15:00"});
    CoreState s;
    s.operatorCall = "JA1ABC";
    s.dialAngle = 60;
    platform::setTextViewport(mainScreenTopRow, mainScreenBottomRow);
    drawPanel(s);
    drawFrames(s);
    drawKeyBarAndStatus(s);
    homeTextCursor(s);
    const auto before = screenPixels();
    const std::string text = tm.screenText();

    platform::clearScreen(0);
    platform::locate(5, 5);
    platform::printText("A FULL-SCREEN PAGE");
    rebuildMainScreen(s);
    EXPECT_EQ(screenPixels(), before);
    EXPECT_EQ(tm.screenText(), text);
}

// A line of the game's own goes after the operator's text where the row has room, else on
// the next row, and from the bottom row the area scrolls by one as the decoder scrolls it.
TEST(OperatorTextArea, TheGamesLineFollowsTheOperatorsText) {
    struct Case {
        int row, column;  // the text cursor after the operator's text
        int lineRow, lineColumn;
        bool scrolled;
    };
    const Case cases[] = {
        {17, 4, 17, 4, false},  {17, 14, 17, 16, false}, {17, 40, 17, 42, false},
        {17, 44, 18, 4, false}, {18, 14, 18, 16, false}, {18, 70, 18, 4, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.row << ", " << c.column);
        TestMachine tm;
        CoreState s;
        // The operator's text as the decoder shows it, a character in a cell of two columns;
        // the top row's "A" cells and the bottom row's "B" cells.
        auto cells = [](char c, int count) {
            std::string text;
            for (int i = 0; i < count; ++i) text += std::string(1, c) + " ";
            return text;
        };
        platform::locate(17, 4);
        platform::printText(c.row == 18 ? cells('A', 36) : cells('A', (c.column - 4) / 2));
        platform::locate(18, 4);
        if (c.row == 18) platform::printText(cells('B', (c.column - 4) / 2));
        s.txRow = c.row;
        s.txColumn = c.column;
        showAfterOperatorText(s, "LU5DBP counted: 14 MHz, Argentina");
        EXPECT_EQ(row(c.lineRow).find("LU5DBP counted: 14 MHz, Argentina"), c.lineColumn - 1u)
            << row(c.lineRow);
        if (c.scrolled) {
            EXPECT_EQ(row(17).substr(3, 2), "B ") << row(17);
        }
    }
}
