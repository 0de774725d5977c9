// The machine speed check, which measures the spine's loop calibration.
#pragma once

struct CoreState;

// Measures loopCalibration: the smallest power of two whose 5000-fold counted loop takes
// three whole clock seconds.
void machineSpeedCheck(CoreState& s);
