// Every item but quit ends in leaveMenu. Disk errors while a record or op.dat is written show
// their message and try again after a key; a record that is not there reads temp.qso.
#include "ui/menu.h"
#include "screen/main_screen_layout.h"

#include <cmath>
#include <sstream>
#include <string_view>

#include "logbook/disk_error.h"
#include "logbook/operator_file.h"
#include "logbook/problem_message.h"
#include "logbook/record_file.h"
#include "logbook/record_name.h"
#include "morse/key_sampling.h"
#include "morse/sender.h"
#include "platform/files.h"
#include "platform/input.h"
#include "platform/run.h"
#include "platform/screen.h"
#include "platform/sound.h"
#include "platform/text.h"
#include "screen/controls.h"
#include "screen/full_screen_page.h"
#include "screen/main_screen.h"
#include "screen/page_reading.h"
#include "screen/radio_panel.h"
#include "screen/read_outs.h"
#include "screen/texts.h"
#include "state/core_state.h"
#include "ui/function_keys.h"

namespace {

// Kept quirk: the sound mode op.dat is written with, whatever mode it held.
constexpr int standardSoundMode = 3;
// The largest dot length the record file keeps.
constexpr int keyDotTicksCeiling = 32767;

bool isYes(const std::string& answer) { return answer == "Y" || answer == "y"; }

void printAt(int row, int column, const std::string& text) {
    platform::locate(row, column);
    platform::printText(text);
}

// The texts of the menu's items' pages are read out as they appear.
void printAndSayAt(int row, int column, const std::string& text) {
    printAt(row, column, text);
    platform::readOut(text);
}

std::string askAt(int row, int column, const std::string& prompt, bool questionMark) {
    platform::locate(row, column);
    return platform::readLine(prompt, questionMark);
}

// Before a call sign is given the record in memory is temp.qso's, where every new call's
// record starts; it is never saved over it. False when nothing was saved for that reason.
bool saveOperatorRecord(CoreState& s) {
    if (!isTemplateCall(s.operatorCall)) {
        saveRecord(s);
        return true;
    }
    showProblemAndWaitForKey(s, {text(Text::noCallYet), text(Text::recordNotSaved)});
    return false;
}

// Drive A stands for a directory; when it is missing no retry can help, so the operator is
// told where it should be and nothing is changed.
bool driveAReady(CoreState& s) {
    if (platform::driveExists('a')) return true;
    showProblemAndWaitForKey(s, {text(Text::driveAMissing, {platform::driveDirectoryName('a')}),
                                 text(Text::nothingChanged)});
    return false;
}

// Asks at the row until the answer is acceptable (an empty answer when allowed); a refused
// one is reported at the foot of the screen and the question comes again on a cleared one.
std::string askCallSign(CoreState& s, int row, Text prompt, bool emptyAllowed, void (*redraw)()) {
    for (;;) {
        std::string call = askAt(row, 10, text(prompt), true);
        if (call.empty() && emptyAllowed) return call;
        const std::string problem = operatorCallProblem(call);
        if (problem.empty()) return call;
        showProblemAndWaitForKey(s, {problem});
        platform::clearScreen(2);
        redraw();
    }
}

void nothingToRedraw() {}

void showMenu() {
    static const struct {
        int row;
        Text text;
    } items[] = {
        {6, Text::menuQuit},   {8, Text::menuSave},    {10, Text::menuOperator},   {12, Text::menuStartCall},
        {14, Text::menuMerge}, {16, Text::menuTimers}, {18, Text::menuSpeedTimer}, {20, Text::menuBack},
    };
    printAt(3, 1, text(Text::menuTitle, {gameVersionText}));
    for (const auto& item : items) printAt(item.row, 1, text(item.text));
    printAt(23, 1, text(Text::menuChoose));
}

// Escape goes back as 0 does; other keys, function keys among them, do nothing; the arrows
// say the items again.
char chosenItem() {
    constexpr char escape = 27;
    PageReader reader(screenParagraphs(pageTopRow, pageBottomRow), sayAll);
    for (;;) {
        const std::string key = platform::pollKey();
        if (reader.step(key)) continue;
        if (key == std::string(1, escape)) return '0';
        if (key.size() == 1 && std::string_view("12345670").find(key[0]) != std::string_view::npos)
            return key[0];
    }
}

void quit(CoreState& s) {
    platform::sideToneOff();
    platform::disableTimer();
    disableControlsForMenu(s);
    platform::setTextViewport(pageTopRow, pageBottomRow);
    platform::clearScreen(2);
    if (isYes(askAt(10, 25, text(Text::quitQuestion), false))) {
        saveOperatorRecord(s);
        platform::clearScreen(0);
        platform::endProgram();
    }
    s.pageShown = false;
    platform::clearScreen(2);
    drawKeyBarAndStatus(s);
    homeTextCursor(s);
    enableControls(s);
    drawPanel(s);
    platform::enableTimer();
}

void saveRecords(CoreState& s) {
    if (!saveOperatorRecord(s)) {
        leaveMenu(s);
        return;
    }
    platform::clearScreen(2);
    printAndSayAt(8, 10, text(Text::recordUpdated, {s.operatorCall}));
    if (isYes(askAt(10, 10, text(Text::saveToDriveA, {s.operatorCall}), true))) {
        printAndSayAt(12, 10, text(Text::readyDriveA));
        waitForAnyKey();
        if (driveAReady(s)) {
            s.recordDrive = "a";
            saveRecord(s);
            s.recordDrive = "c";
        }
    }
    leaveMenu(s);
}

void changeOperator(CoreState& s) {
    platform::clearScreen(2);
    printAndSayAt(10, 10, s.operatorCall);
    if (isYes(platform::readLine(text(Text::saveBeforeChange), true))) saveOperatorRecord(s);
    // The call's question takes the same row: nothing of this one may stay behind it.
    platform::clearScreen(2);
    std::string call;
    for (;;) {
        call = askCallSign(s, 10, Text::newCallQuestion, false, nothingToRedraw);
        if (isYes(askAt(12, 10, text(Text::confirmQuestion), true))) break;
        platform::clearScreen();
    }
    s.operatorCall = platform::upperCase(call);
    readRecord(s);
    leaveMenu(s);
}

void showInitialConditionsHead() { printAndSayAt(5, 10, text(Text::startCallHead)); }

// The call sign the next start begins with; the one in use stands for an empty answer.
void setInitialConditions(CoreState& s) {
    platform::clearScreen(2);
    showInitialConditionsHead();
    std::string call = askCallSign(s, 7, Text::startCallQuestion, true, showInitialConditionsHead);
    if (call.empty()) call = s.operatorCall;
    writeOperatorFile(platform::upperCase(call), s.recordDrive, standardSoundMode);
    leaveMenu(s);
}

// Every count becomes the larger of memory and the file on drive A, and the file's settings
// are taken over.
void mergeFromDriveA(CoreState& s) {
    platform::clearScreen(2);
    const std::string drive = s.recordDrive;
    printAndSayAt(9, 10, text(Text::mergeWhat));
    printAndSayAt(10, 10, text(Text::mergeLarger));
    printAndSayAt(12, 10, text(Text::mergeReady));
    printAndSayAt(13, 10, text(Text::mergeKey));
    waitForAnyKey();
    if (driveAReady(s)) {
        s.recordDrive = "a";
        s.mergeMode = true;
        readRecord(s);
        s.recordDrive = drive;
        platform::clearScreen();
        s.mergeMode = false;
    }
    leaveMenu(s);
}

double askSetting(int row, double current) {
    printAndSayAt(row, 10, text(Text::valueNow, {platform::numberText(current)}));
    platform::locate(row + 1, 10);
    return platform::readNumberLine(text(Text::newValue), false);
}

// The gap factors fall back to their defaults on an empty entry; the dot length keeps its
// value unless the entry is a dot length the record file can keep.
void setTimers(CoreState& s) {
    platform::clearScreen(2);
    printAndSayAt(7, 10, text(Text::timersHead));
    printAndSayAt(9, 10, text(Text::charGapHead));
    const double charGap = askSetting(10, s.charGapFactor);
    s.charGapFactor = charGap > 0 ? charGap : 2;
    // The default depends on the decoder's rule: 10 for the classic one, 4.5 for the hand's own.
    const double wordGapDefault = defaultWordGapFactor(s);
    std::ostringstream shownDefault;
    shownDefault << wordGapDefault;
    printAndSayAt(13, 10, text(Text::wordGapHead, {shownDefault.str()}));
    const double wordGap = askSetting(14, s.wordGapFactor);
    s.wordGapFactor = wordGap > 0 ? wordGap : wordGapDefault;
    printAndSayAt(17, 10, text(Text::dotTicksHead1));
    printAndSayAt(18, 10, text(Text::dotTicksHead2));
    printAndSayAt(19, 10, text(Text::dotTicksHead3));
    const FractionalKeyTicks dotTicks = std::nearbyint(askSetting(20, s.keyDotTicks));
    if (dotTicks >= 1 && dotTicks <= keyDotTicksCeiling) s.keyDotTicks = static_cast<KeyTicks>(dotTicks);
    leaveMenu(s);
}

void askSpeedDisplayTimer(CoreState& s) {
    platform::clearScreen(2);
    printAndSayAt(7, 10, text(Text::speedTimerHead1));
    printAndSayAt(9, 10, text(Text::speedTimerHead2));
    s.recalibrateAnswer = isYes(askAt(10, 10, text(Text::speedTimerQuestion), true));
    leaveMenu(s);
}

}  // namespace

void openMenu(CoreState& s) {
    const platform::ScopedErrorHandler diskErrors(diskErrorHandler(s));
    openFullScreenPage(s);
    showMenu();
    switch (chosenItem()) {
    case '1': quit(s); break;
    case '2': saveRecords(s); break;
    case '3': changeOperator(s); break;
    case '4': setInitialConditions(s); break;
    case '5': mergeFromDriveA(s); break;
    case '6': setTimers(s); break;
    case '7': askSpeedDisplayTimer(s); break;
    default: leaveMenu(s); break;
    }
}

void leaveMenu(CoreState& s) {
    s.pageShown = false;
    platform::clearScreen(2);
    drawPanel(s);
    // Kept quirk: a speed of 30 comes back as 40; 40..120 as they were.
    slowDown(s);
    speedUp(s);
    drawKeyBarAndStatus(s);
    homeTextCursor(s);
    if (s.recalibrateAnswer) {
        calibrateSendSpeed(s);
        s.recalibrateAnswer = false;
    }
    enableControls(s);
    platform::enableTimer();
    readOutStatus(s);
}
