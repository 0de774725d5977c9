/*
 * Turns the angle of the receiver's dial into the frequency text for a band, by linear
 * interpolation between the band's two limits.
 */
#include "state/bands.h"

#include <algorithm>
#include <cstdio>

#include "state/core_state.h"

// The angle falls as the frequency rises, since the left end stop is the larger number. Straight
// up, at 90, travel is (140 - 90) / 100 = 0.5, so the 7 MHz band gives 7.000 + 0.5 * 0.030 =
// "7.015".
std::string dialFrequencyMhz(const BandFacts& band, int dialAngle) {
    // The cast has to come before the division: the end stops and the angle are all int, and 50 /
    // 100 in integers would be 0.
    const double travel = static_cast<double>(leftEndStop - dialAngle) / (leftEndStop - rightEndStop);
    // Clamping keeps an angle beyond an end stop at the band's limit: 150 gives travel -0.1, which
    // counts as 0.
    const double mhz = band.lowMhz + std::clamp(travel, 0.0, 1.0) * (band.highMhz - band.lowMhz);
    char text[32];
    // Three decimals of a MHz show steps of 1 kHz.
    std::snprintf(text, sizeof text, "%.3f", mhz);
    return text;
}
