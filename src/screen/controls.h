// Which events are live: the four event-enabling routines and their key-bar label lines.
#pragma once

#include <array>

struct CoreState;

// The live events at one moment: the key events by their number, and the CQ timer.
struct LiveControls {
    std::array<bool, 32> keys{};
    bool timer = false;
};

void disableControlsForMenu(CoreState& s);
void disableControlsForDxSending(CoreState& s);
void disableControlsForTransmit(CoreState& s);
void enableControls(CoreState& s);

LiveControls liveControls();
// Switches the events back to `live` and shows the key-bar labels that go with them.
void restoreControls(CoreState& s, const LiveControls& live);
