// A band around the usual CW pitch, as a receiver's filter passes it: the RBJ band-pass with
// unity gain at the centre, coefficients normalised by a0. The listening loop's rasp of the
// band without conditions (with them, the receiver's chain filters the band's own noise).
#pragma once

#include <cmath>
#include <numbers>

#include "platform/machine/machine.h"

namespace machine {

struct BandPass {
    double b0, a1, a2;
};

inline BandPass makeBandPass(double centreHz, double q) {
    const double w0 = 2 * std::numbers::pi * centreHz / audioRate;
    const double alpha = std::sin(w0) / (2 * q);
    const double a0 = 1 + alpha;
    return {alpha / a0, -2 * std::cos(w0) / a0, (1 - alpha) / a0};
}

}  // namespace machine
