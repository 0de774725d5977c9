// F1, F2 and F12 are live but on a full-screen page, where F12 is an ordinary key that turns
// the page; the dial keys also while a station calls CQ; everything else only while the
// operator listens. The key bar shows which.
#include "screen/controls.h"

#include <array>

#include "platform/platform.h"
#include "screen/key_bar.h"
#include "screen/main_screen.h"
#include "screen/texts.h"
#include "state/core_state.h"

namespace {

// F3-F10 and the cursor-up key of the coach's page.
constexpr int listeningKeys[] = {3, 4, 5, 6, 7, 8, 9, 10, 11};

void switchKeys(bool on, bool dialKeysToo) {
    for (int n : listeningKeys) on ? platform::enableFunctionKey(n) : platform::disableFunctionKey(n);
    if (!dialKeysToo) return;
    for (int n : {12, 13}) on ? platform::enableFunctionKey(n) : platform::disableFunctionKey(n);
}

void showDimmedLabels(CoreState& s) {
    platform::locate(24, 1);
    platform::printText(text(Text::keysSpeed));
    platform::setTextColour(s.disabledLabelColour);
    platform::printText(text(s.wabunMode ? Text::keysRestWabun : Text::keysRestEnglishDimmed));
    platform::setTextColour(s.normalTextColour);
    homeTextCursor(s);
    drawFrames(s);
}

// F12: the storm pause rebuilds the main screen when it ends.
constexpr int stormKey = 31;

constexpr std::array eventKeys{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 13, stormKey};

void showKeyNames(CoreState& s) {
    platform::locate(24, 1);
    platform::printText(keyNamesLine(s.wabunMode));
    homeTextCursor(s);
    drawFrames(s);
}

}  // namespace

void disableControlsForMenu(CoreState&) {
    switchKeys(false, true);
    platform::disableFunctionKey(stormKey);
}

void disableControlsForDxSending(CoreState& s) {
    switchKeys(false, false);
    showDimmedLabels(s);
}

void disableControlsForTransmit(CoreState& s) {
    switchKeys(false, true);
    showDimmedLabels(s);
}

void enableControls(CoreState& s) {
    switchKeys(true, true);
    platform::enableFunctionKey(stormKey);
    showKeyNames(s);
}

LiveControls liveControls() {
    LiveControls live;
    for (int n : eventKeys) live.keys[n] = platform::functionKeyEnabled(n);
    live.timer = platform::timerEnabled();
    return live;
}

void restoreControls(CoreState& s, const LiveControls& live) {
    for (int n : eventKeys) live.keys[n] ? platform::enableFunctionKey(n) : platform::disableFunctionKey(n);
    live.keys[3] ? showKeyNames(s) : showDimmedLabels(s);
    live.timer ? platform::enableTimer() : platform::disableTimer();
}
