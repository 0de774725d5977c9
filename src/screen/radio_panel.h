// The picture of the two pieces of equipment across the top of the main screen, and the
// dial's tuning needle on it.
#pragma once

struct CoreState;

void drawPanel(CoreState& s);
// The dial's tuning needle at dialAngle degrees (90 = straight up), in the panel system.
void drawTuningNeedle(int dialAngle, int colour);

// The needle at dialAngle in the dial window's face colour (panel-window units).
void eraseTuningNeedle(CoreState& s);
// The scale, the needle at dialAngle and the hub over it.
void drawTuningDial(CoreState& s);
// The parts the panel draws in its own order (panel-window units): the scale's four arcs in
// scaleColour with the needle over them in black, and the hub's black rim arcs.
void drawDialScale(int scaleColour, int dialAngle);
void drawDialHubRim();
