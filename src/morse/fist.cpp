#include "morse/fist.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// A normal draw kept within two standard deviations: with the spreads of the conditions (7 %
// at most) and their weights and dash lengths, the longest dot stays under twice the usual
// dot and the shortest dash over it, and gaps keep apart likewise.
double boundedNormal(const Draw& draw) {
    const double u1 = draw(), u2 = draw();
    const double z = std::sqrt(-2 * std::log(1 - u1)) * std::cos(2 * std::numbers::pi * u2);
    return std::clamp(z, -2.0, 2.0);
}

double spreadOut(const Fist& f, double units, const Draw& draw) {
    if (f.spread == 0) return units * f.speedFactor;
    return units * (1 + f.spread * boundedNormal(draw)) * f.speedFactor;
}

}  // namespace

double fistElementUnits(const Fist& f, int units, const Draw& draw) {
    if (isPerfect(f)) return units;
    double length = units == 1 ? 1 : f.dashUnits;
    if (units != 1 && f.bugDashUnits > 0 && draw() < bugDashChance) length = f.bugDashUnits;
    return spreadOut(f, length + f.weight, draw);
}

double fistElementSpaceUnits(const Fist& f, const Draw& draw) {
    if (isPerfect(f)) return 1;
    return spreadOut(f, 1 - f.weight, draw);
}

double fistGapUnits(const Fist& f, int units, double stretch, const Draw& draw) {
    if (isPerfect(f)) return units * stretch;
    return spreadOut(f, units * stretch, draw);
}
