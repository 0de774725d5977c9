// Which events are live: the four event-enabling routines and their key-bar label lines.
#pragma once

#include <array>

#include "platform/input.h"
#include "state/ui_state.h"

struct CoreState;

// The live events at one moment: the key events by their GameKey number, and the CQ timer.
struct LiveControls {
    std::array<bool, 32> keys{};
    bool timer = false;
    KeysHeld keysHeld = KeysHeld::no;
};

void disableControlsForMenu(CoreState& s);
void disableControlsForDxSending(CoreState& s);
void disableControlsForTransmit(CoreState& s);
void enableControls(CoreState& s);

// A press of a switched-off key of the main screen: a short note on the text area's first
// row says why nothing happens, until the next over clears the area. Nothing on a page.
void sayWhyKeyIsHeld(CoreState& s, platform::GameKey key);

LiveControls liveControls(const CoreState& s);
// Switches the events back to `live` and shows the key-bar labels that go with them.
void restoreControls(CoreState& s, const LiveControls& live);
