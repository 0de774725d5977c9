/*
 * Doubles the loop calibration from 1, timing a counted loop at each step, until one takes three
 * clock seconds or the ceiling is reached.
 */
#include "core/calibration.h"

#include "platform/run.h"
#include "platform/screen.h"
#include "screen/main_screen.h"
#include "state/clock_fields.h"
#include "state/core_state.h"

void machineSpeedCheck(CoreState& s) {
    homeTextCursor(s);
    platform::printText(" Now Checking Machine Speed ");
    s.loopCalibration = 1;
    s.loopCalibrationMeasured = true;
    for (;;) {
        platform::printText("*");
        if (s.loopCalibration * 2 > loopCalibrationCeiling) {
            s.loopCalibration = loopCalibrationCeiling;
            return;
        }
        s.loopCalibration *= 2;
        const int before = clockSeconds();
        platform::countedLoop(static_cast<long>(s.loopCalibration) * 5000);
        const int after = clockSeconds();
        // Seconds restart at 60: from 58 to 1 gives 1 - 58 + 60 = 3.
        const int elapsed = after - before + (after < before ? 60 : 0);
        if (elapsed >= 3) return;
    }
}
