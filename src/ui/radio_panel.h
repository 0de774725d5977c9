// The picture of the two pieces of equipment across the top of the main screen, and the
// dial's tuning needle on it.
#pragma once

struct CoreState;

void drawPanel(CoreState& s);
// The dial's tuning needle at dialAngle degrees (90 = straight up), in the panel system.
void drawTuningNeedle(int dialAngle, int colour);
