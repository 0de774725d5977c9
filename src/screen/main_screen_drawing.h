// The main screen's own drawing of what the engines decide (state/main_screen_view.h), which
// start-up puts in the state.
#pragma once

#include "state/main_screen_view.h"

MainScreenView& mainScreenDrawing();
