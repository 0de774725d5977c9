/*
 * Hands the whole screen to a page and takes it back. Opening switches keys and timer off before
 * it touches the screen; closing rebuilds the main screen before it switches them on.
 */
#include "screen/full_screen_page.h"

#include "platform/input.h"
#include "platform/screen.h"
#include "platform/sound.h"
#include "screen/controls.h"
#include "screen/main_screen.h"
#include "screen/main_screen_layout.h"
#include "screen/read_outs.h"
#include "state/core_state.h"

void openFullScreenPage(CoreState& s) {
    disableControlsForMenu(s);
    s.pageShown = true;
    s.keyUpAwaited = true;
    platform::disableTimer();
    platform::sideToneOff();
    platform::setTextViewport(pageTopRow, pageBottomRow);
    platform::clearScreen(2);
}

void closeFullScreenPage(CoreState& s) {
    s.pageShown = false;
    rebuildMainScreen(s);
    enableControls(s);
    platform::enableTimer();
    readOutStatus(s);
}

std::string waitForAnyKey() {
    for (;;) {
        std::string key = platform::pollKey();
        // An empty string means no key is waiting yet, so the loop asks again.
        if (!key.empty()) return key;
    }
}
