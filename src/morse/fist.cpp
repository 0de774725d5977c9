#include "morse/fist.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// A normal draw kept within two standard deviations: with the spreads of the conditions (15 %
// at most) and their weights and dash lengths, the longest dot stays well under the
// shortest dash.
double boundedNormal(const Draw& draw) {
    const double u1 = draw(), u2 = draw();
    const double z = std::sqrt(-2 * std::log(1 - u1)) * std::cos(2 * std::numbers::pi * u2);
    return std::clamp(z, -2.0, 2.0);
}

// A bug's machine keeps its own pace: the hand's wandering moves only what the hand makes.
double spreadOut(const Fist& f, double spread, double units, const Draw& draw, bool byMachine = false) {
    const double speed = byMachine ? f.speedFactor : f.speedFactor * (1 + f.drift);
    if (spread == 0) return units * speed;
    return units * (1 + spread * boundedNormal(draw)) * speed;
}

// A gap that spreads widely is still no shorter than this share of itself, so that a
// character gap never shrinks to an element's space.
constexpr double shortestGapShare = 0.6;
// How much of the wandering is kept from one character to the next.
constexpr double wanderKept = 0.95;

bool isBug(const Fist& f) { return f.bugDashUnits > 0; }

}  // namespace

double fistElementUnits(const Fist& f, int units, const Draw& draw) {
    if (isPerfect(f)) return units;
    if (units == 1) {
        if (isBug(f)) return spreadOut(f, bugDotSpread, 1 + f.weight, draw, true);
        return spreadOut(f, f.spread, 1 + f.weight, draw);
    }
    double length = f.dashUnits;
    if (isBug(f) && draw() < bugDashChance) length = f.bugDashUnits;
    return spreadOut(f, f.spread, length + f.weight, draw);
}

double fistElementSpaceUnits(const Fist& f, const Draw& draw) {
    if (isPerfect(f)) return 1;
    if (isBug(f)) return spreadOut(f, bugDotSpread, 1 - f.weight, draw, true);
    return spreadOut(f, f.spread, 1 - f.weight, draw);
}

double fistGapUnits(const Fist& f, int units, double stretch, const Draw& draw) {
    if (isPerfect(f)) return units * stretch;
    if (f.gapSpread == 0) return spreadOut(f, f.spread, units * stretch, draw);
    return std::max(shortestGapShare * units * stretch * f.speedFactor * (1 + f.drift),
                    spreadOut(f, f.gapSpread, units * stretch, draw));
}

Fist wanderedFist(const Fist& f, double& wander, const Draw& draw) {
    if (f.wander == 0) return f;
    // A slow random walk kept within its bounds: neighbouring characters differ little, an
    // over drifts by several per cent.
    wander = wanderKept * wander + std::sqrt(1 - wanderKept * wanderKept) * f.wander * boundedNormal(draw);
    wander = std::clamp(wander, -2 * f.wander, 2 * f.wander);
    Fist now = f;
    now.drift = wander;
    return now;
}
