// Which events are live: the four event-enabling routines and their key-bar label lines.
#pragma once

struct CoreState;

void disableControlsForMenu(CoreState& s);
void disableControlsForDxSending(CoreState& s);
void disableControlsForTransmit(CoreState& s);
void enableControls(CoreState& s);
