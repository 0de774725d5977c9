// Frames, title, status fields and their refreshes, and the rebuild after a full-screen page.
// Printing a field paints over the frame lines under it, so every refresh ends by drawing
// the frames again.
#include "screen/main_screen.h"

#include <string>

#include "platform/key_bar_place.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "screen/key_bar.h"
#include "screen/main_screen_layout.h"
#include "screen/radio_panel.h"
#include "screen/texts.h"
#include "state/bands.h"
#include "state/clock_fields.h"
#include "state/core_state.h"

namespace {

void selectKeyBarSystem() {
    using platform::keyBar;
    platform::setViewport(keyBar.left, keyBar.top, keyBar.right, keyBar.bottom);
    platform::setWindow(0, 0, keyBar.unitsAcross, keyBar.unitsHigh, true);
}

void drawKeyBoxes() {
    using platform::keyBar;
    // Box i starts at cellUnits * i and is boxUnits wide; what is left of the cell is the gap
    // before the next key.
    for (int i = 0; i < keyBar.keys; ++i)
        platform::drawLine(keyBar.cellUnits * i, 0, keyBar.cellUnits * i + keyBar.boxUnits, keyBar.unitsHigh,
                           5, platform::Shape::box);
}

// Row 1: the program's name and version and the operator's call.
void showTitle(CoreState& s) {
    platform::locate(1, 20);
    platform::printText(text(Text::mainTitle) + gameVersionText +
                            "        OP: " + platform::upperCase(s.operatorCall),
                        true);
}

}  // namespace

void showLoadingLine(const std::string& line) {
    platform::locate(18, 13);
    platform::printText(line);
}

// The 100 units across span 620 pixels, 6.2 each, while a unit of height is one pixel, so the
// frames' y values are pixel rows.
void selectFrameSystem() {
    platform::setViewport(10, 1, 630, 399);
    platform::setWindow(0, 1, 100, 399, true);
}

void selectPanelSystem() {
    platform::setViewport(10, 10, 629, 310);
    platform::setWindow(0, 0, 200, 100, false);
}

void drawFrames(CoreState&) {
    using platform::Shape;
    selectFrameSystem();
    platform::drawLine(1, 250, 99, 296, 3, Shape::box);
    platform::drawLine(1, 302, 99, 338, 3, Shape::box);
    platform::drawLine(1, 319, 99, 319, 3);
    // Four dividers part the five fields of text row 20 (call, country, DXCC, CQ, ITU); the three
    // of the next line part band, date, clock and speed on row 21.
    for (int x : {28, 70, 82, 90}) platform::drawLine(x, 302, x, 320, 3);
    for (int x : {20, 48, 70}) platform::drawLine(x, 320, x, 338, 3);
    selectKeyBarSystem();
    drawKeyBoxes();
    // Callers rely on this ending: the lever and needle drawings give their points in panel units
    // and select no system themselves.
    selectPanelSystem();
}

void drawKeyBarAndStatus(CoreState& s) {
    selectKeyBarSystem();
    platform::setTextViewport(mainScreenTopRow, mainScreenBottomRow);
    platform::locate(23, 1);
    platform::printText(keyNumbersLine(), true);
    drawKeyBoxes();
    // Each flip prints the names of the mode it enters; two leave the mode as it was.
    flipWabunMode(s);
    flipWabunMode(s);

    showTitle(s);
    showSendSpeed(s);
    showWorkedCounts(s);
    showBand(s);

    platform::locate(21, 19);
    platform::printUsing(text(Text::dateField),
                         {double(s.startYear), double(s.startMonth), double(s.startDay)});
    showClock(s);
    homeTextCursor(s);
    selectPanelSystem();
}

void showSendSpeed(CoreState& s) {
    // showReadCharacter calls this with the text viewport narrowed to rows 17-18, where row 21
    // could not be reached. The viewport is not put back here; that caller sets it again itself.
    platform::resetTextViewport();
    platform::locate(21, 58);
    platform::printUsing(text(Text::speedField), {double(s.sendSpeedCpm)});
    drawFrames(s);
}

// The fields have fixed widths and abut: nine columns from 57 reach 65, six from 66 reach 71, and
// ITU starts at 72. A wider format would print into its neighbour.
void showWorkedCounts(CoreState& s) {
    platform::locate(20, 57);
    platform::printUsing("DXCC ### ", {double(s.dxccCount)});
    platform::locate(20, 66);
    platform::printUsing("CQ ## ", {double(s.cqCount)});
    platform::locate(20, 72);
    platform::printUsing("ITU ##", {double(s.ituCount)});
    drawFrames(s);
}

void showBand(CoreState& s) {
    platform::locate(21, 4);
    // Bands count from 1. With an index outside the table the label already in the state stays and
    // is printed as it is.
    if (s.bandIndex >= 1 && s.bandIndex <= bandCount) s.bandLabel = bandOf(s.bandIndex).statusLabel;
    platform::printText("Band " + s.bandLabel + " MHz");
    drawFrames(s);
}

// Also keeps the hour and minute shown in the state, and sends the text cursor home, so the next
// character read is drawn from the start of the operator-text area.
void showClock(CoreState& s) {
    s.clockHourJst = jstHour(s);
    s.clockMinute = clockMinutes();
    platform::locate(21, 40);
    platform::printUsing(text(Text::clockField), {double(s.clockHourJst), double(s.clockMinute)});
    homeTextCursor(s);
    drawFrames(s);
}

// The state's position and the screen's cursor move together; showReadCharacter goes by the
// state's, so moving only the cursor would not make the text start afresh.
void homeTextCursor(CoreState& s) {
    s.txRow = textAreaTopRow;
    s.txColumn = textAreaFirstColumn;
    platform::locate(textAreaTopRow, textAreaFirstColumn, 14, 14);
}

void showLeverRaised(CoreState& s) { platform::putImage(leverImageAt.x, leverImageAt.y, s.keyUpImage); }

void showLeverLowered(CoreState& s) { platform::putImage(leverImageAt.x, leverImageAt.y, s.keyDownImage); }

void rebuildMainScreen(CoreState& s) {
    // A page has widened the text viewport to row 30, so it is set back before the clearing and
    // before anything is printed.
    platform::setTextViewport(mainScreenTopRow, mainScreenBottomRow);
    platform::clearScreen(2);
    drawPanel(s);
    drawFrames(s);
    drawKeyBarAndStatus(s);
    homeTextCursor(s);
}
