// State of the main screen, part of CoreState.
#pragma once

#include <string>

#include "platform/screen.h"
#include "state/main_screen_view.h"

// Why the main screen's keys beyond F1 and F2 are switched off, which a press of one says.
enum class KeysHeld {
    no,              // the operator listens: every key is live (or a page has them)
    stationSending,  // a station calls CQ, or two stations hold their contact: the dial is live
    contact,         // the operator's call, CQ or contact, until it ends
};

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
    KeysHeld keysHeld = KeysHeld::no;
};
