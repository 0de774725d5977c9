// F1, F2 and F12 are live but on a full-screen page, where F12 is an ordinary key that turns
// the page; the dial keys also while a station calls CQ; everything else only while the
// operator listens. The key bar shows which.
#include "screen/controls.h"

#include <array>

#include "platform/input.h"
#include "platform/screen.h"
#include "platform/sound.h"
#include "screen/key_bar.h"
#include "screen/main_screen.h"
#include "screen/main_screen_layout.h"
#include "screen/texts.h"
#include "state/core_state.h"

namespace {

using platform::GameKey;

void switchKey(GameKey key, bool on) {
    on ? platform::enableFunctionKey(key) : platform::disableFunctionKey(key);
}

// F3-F10 and the cursor-up key of the coach's page.
constexpr GameKey listeningKeys[] = {GameKey::f3, GameKey::f4, GameKey::f5,  GameKey::f6,      GameKey::f7,
                                     GameKey::f8, GameKey::f9, GameKey::f10, GameKey::cursorUp};

void switchKeys(bool on, bool dialKeysToo) {
    for (GameKey key : listeningKeys) switchKey(key, on);
    if (!dialKeysToo) return;
    for (GameKey key : {GameKey::cursorLeft, GameKey::cursorRight}) switchKey(key, on);
}

void showDimmedLabels(CoreState& s) {
    platform::locate(24, 1);
    platform::printText(text(Text::keysSpeed));
    platform::setTextColour(disabledLabelColour);
    platform::printText(text(s.wabunMode ? Text::keysRestWabun : Text::keysRestEnglishDimmed));
    platform::setTextColour(normalTextColour);
    homeTextCursor(s);
    drawFrames(s);
}

// F12: the storm pause rebuilds the main screen when it ends.
constexpr GameKey stormKey = GameKey::f12;

constexpr std::array eventKeys{GameKey::f1, GameKey::f2,  GameKey::f3,         GameKey::f4,
                               GameKey::f5, GameKey::f6,  GameKey::f7,         GameKey::f8,
                               GameKey::f9, GameKey::f10, GameKey::cursorLeft, GameKey::cursorRight,
                               stormKey};

void showKeyNames(CoreState& s) {
    platform::locate(24, 1);
    platform::printText(keyNamesLine(s.wabunMode));
    homeTextCursor(s);
    drawFrames(s);
}

}  // namespace

void disableControlsForMenu(CoreState& s) {
    s.keysHeld = KeysHeld::no;
    switchKeys(false, true);
    platform::disableFunctionKey(stormKey);
}

void disableControlsForDxSending(CoreState& s) {
    s.keysHeld = KeysHeld::stationSending;
    switchKeys(false, false);
    showDimmedLabels(s);
}

void disableControlsForTransmit(CoreState& s) {
    s.keysHeld = KeysHeld::contact;
    switchKeys(false, true);
    showDimmedLabels(s);
}

void enableControls(CoreState& s) {
    s.keysHeld = KeysHeld::no;
    switchKeys(true, true);
    platform::enableFunctionKey(stormKey);
    showKeyNames(s);
}

void sayWhyKeyIsHeld(CoreState& s, GameKey key) {
    if (s.pageShown || s.keysHeld == KeysHeld::no) return;
    Text why = Text::keysHeldWhileSending;
    if (s.keysHeld == KeysHeld::contact)
        why = key == GameKey::cursorUp ? Text::upKeyHeldInContact : Text::keysHeldInContact;
    const std::string& note = text(why);
    const int row = platform::cursorRow();
    const int column = platform::cursorColumn();
    // Flush with the area's right end, clear of the operator's text on the left.
    platform::locate(textAreaTopRow, textAreaColumnLimit + 1 - static_cast<int>(note.size()));
    platform::printText(note);
    platform::locate(row, column);
    drawFrames(s);
    platform::readOut(note);
}

LiveControls liveControls(const CoreState& s) {
    LiveControls live;
    live.keysHeld = s.keysHeld;
    for (GameKey key : eventKeys) live.keys[static_cast<int>(key)] = platform::functionKeyEnabled(key);
    live.timer = platform::timerEnabled();
    return live;
}

void restoreControls(CoreState& s, const LiveControls& live) {
    s.keysHeld = live.keysHeld;
    for (GameKey key : eventKeys) switchKey(key, live.keys[static_cast<int>(key)]);
    live.keys[static_cast<int>(GameKey::f3)] ? showKeyNames(s) : showDimmedLabels(s);
    live.timer ? platform::enableTimer() : platform::disableTimer();
}
