/*
 * Hands out one shared base view, whose drawing methods do nothing.
 */
#include "state/main_screen_view.h"

MainScreenView& noMainScreen() {
    static MainScreenView nothingDrawn;
    return nothingDrawn;
}
