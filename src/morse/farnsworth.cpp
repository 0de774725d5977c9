#include "morse/farnsworth.h"

#include <algorithm>
#include <string>

#include "morse/sender.h"
#include "state/core_state.h"

double farnsworthStretch(const CoreState& s, double overallWpm) {
    const double overallCpm = 5 * overallWpm;
    if (overallWpm <= 0 || overallCpm >= static_cast<double>(s.sendSpeedCpm)) return 1;
    // Units of the calibration text that stay (elements and the space after each) and that
    // stretch (the character gaps and the blank).
    double fixed = 0, stretching = 0;
    for (const char c : std::string(calibrationText)) {
        if (c == ' ') {
            stretching += 7;
            continue;
        }
        for (int slot = 1; slot <= 6; ++slot)
            if (const int e = s.elementTable[static_cast<unsigned char>(c)][slot]; e != 0) fixed += e + 1;
        stretching += 3;
    }
    const double wanted = (fixed + stretching) * static_cast<double>(s.sendSpeedCpm) / overallCpm;
    return std::max(1.0, (wanted - fixed) / stretching);
}
