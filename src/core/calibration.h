// The two timing calibrations of the spine and the error handler that forgets them.
#pragma once

#include "platform/platform.h"

struct CoreState;

// The largest loopCalibration a check ends at, and a record file may give.
inline constexpr int loopCalibrationCeiling = 32000;

// Measures loopCalibration: the smallest power of two whose 5000-fold counted loop takes
// three whole clock seconds.
void machineSpeedCheck(CoreState& s);
// While the record file's last two values are read: any error means "not measured".
platform::Resume recoverCalibration(CoreState& s, int code);
