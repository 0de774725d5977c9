// The storm key's pause: the screen stays blank until the operator says the storm has passed,
// then the main screen comes back with its events live.
#include "band/storm_pause.h"

#include <string>

#include "core/controls.h"
#include "logbook/disk_error.h"
#include "platform/platform.h"
#include "ui/main_screen.h"
#include "ui/radio_panel.h"
#include "ui/texts.h"

void stormPause(CoreState& s) {
    platform::setErrorHandler([&s](int code) { return diskErrorHandler(s, code); });
    platform::disableTimer();
    platform::sideToneOff();

    platform::selectScreen();
    platform::setTextViewport(1, 30);
    platform::clearScreen(2);
    while (!platform::pollKey().empty()) {
    }
    for (;;) {
        platform::locate(12, 15);
        platform::printText(text(Text::stormQuestion));
        const std::string key = platform::pollKey();
        if (key == "y" || key == "Y") break;
    }

    platform::clearScreen(2);
    platform::selectScreen();
    drawKeyBarAndStatus(s);
    homeTextCursor(s);
    enableControls(s);
    drawPanel(s);
    platform::enableTimer();
}
