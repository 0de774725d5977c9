/*
 * Brackets a full-screen page: opening stops controls, timer and side tone before clearing the
 * screen, and closing rebuilds the main screen before either input or timer resumes.
 */
#include "ui/full_screen_page.h"

#include "core/controls.h"
#include "core/core_state.h"
#include "platform/platform.h"
#include "ui/main_screen.h"

void openFullScreenPage(CoreState& s) {
    disableControlsForMenu(s);
    s.pageShown = true;
    s.keyUpAwaited = true;
    platform::disableTimer();
    platform::sideToneOff();
    platform::setTextViewport(1, 30);
    platform::clearScreen(2);
}

void closeFullScreenPage(CoreState& s) {
    s.pageShown = false;
    rebuildMainScreen(s);
    enableControls(s);
    platform::enableTimer();
}

// Polls in a tight loop; an empty string means no key yet.
std::string waitForAnyKey() {
    for (;;) {
        std::string key = platform::pollKey();
        if (!key.empty()) return key;
    }
}
