// State of the main screen, part of CoreState.
#pragma once

#include <string>

#include "platform/platform.h"
#include "state/main_screen_view.h"

struct UiState {
    // Where the engines draw what they decide; never null.
    MainScreenView* screen = &noMainScreen();
    std::string bandLabel;
    int clockHourJst = 0;  // [hour of the day, JST] 0..23, as last shown
    int clockMinute = 0;   // [minutes] 0..59, as last shown
    // Cursor of the operator-text area, rows 17-18.
    int txRow = 17;
    int txColumn = 4;
    platform::Image keyUpImage;
    platform::Image keyDownImage;
    platform::Image meterImage;
    // The menu's yes to recalibrating the speed display, acted on when the menu is left.
    bool recalibrateAnswer = false;
    // A full-screen page or the storm page covers the main screen: nothing of it is drawn
    // until it comes back.
    bool pageShown = false;
};
