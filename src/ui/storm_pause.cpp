// The storm key's pause: the screen stays blank until the operator says the storm has passed,
// then the main screen comes back with the events, the text cursor and the contact's status
// as they were, for the pause may come in the middle of an exchange.
#include "ui/storm_pause.h"
#include "screen/main_screen_layout.h"

#include <string>

#include "platform/input.h"
#include "platform/screen.h"
#include "platform/sound.h"
#include "qso/dx_station.h"
#include "screen/controls.h"
#include "screen/main_screen.h"
#include "screen/radio_panel.h"
#include "screen/texts.h"
#include "state/core_state.h"

void stormPause(CoreState& s) {
    const LiveControls live = liveControls(s);
    const int txRow = s.txRow;
    const int txColumn = s.txColumn;
    const int row = platform::cursorRow();
    const int column = platform::cursorColumn();
    const int colour = platform::textColour();
    platform::disableTimer();
    platform::sideToneOff();

    s.pageShown = true;
    s.keyUpAwaited = true;
    platform::selectScreen();
    platform::setTextViewport(pageTopRow, pageBottomRow);
    platform::clearScreen(2);
    while (!platform::pollKey().empty()) {
    }
    platform::readOut(text(Text::stormQuestion));
    for (;;) {
        platform::locate(12, 15);
        platform::printText(text(Text::stormQuestion));
        const std::string key = platform::pollKey();
        if (key == "y" || key == "Y") break;
    }

    platform::clearScreen(2);
    s.pageShown = false;
    platform::selectScreen();
    drawKeyBarAndStatus(s);
    if (s.contactStatusShown) showContactStatus(s);
    restoreControls(s, live);
    drawPanel(s);
    s.txRow = txRow;
    s.txColumn = txColumn;
    platform::setTextColour(colour);
    platform::locate(row, column);
}
