// A station's hand on the key: its own speed, weight and timing spread, and the long dash of
// a bug. Lengths are drawn element by element; each stays inside bounds that a careful
// listener still reads.
#pragma once

#include <functional>

#include "state/conditions_state.h"

// The machine-perfect hand of a station without band conditions.
inline bool isPerfect(const Fist& f) {
    return f.speedFactor == 1 && f.dashUnits == 3 && f.weight == 0 && f.spread == 0 && f.bugDashUnits == 0 &&
           f.gapSpread == 0 && f.wander == 0;
}

// Where the draws come from: a number in [0, 1).
using Draw = std::function<double()>;

// Lengths in dot units of the set speed (the fist's speed factor included):
// an element of `units` (1 dot, 3 dash) and the space after it...
double fistElementUnits(const Fist& f, int units, const Draw& draw);
double fistElementSpaceUnits(const Fist& f, const Draw& draw);
// ...and a gap of `units` after a character (3) or for a blank (7), stretched by `stretch`
// (the Farnsworth factor, 1 for none).
double fistGapUnits(const Fist& f, int units, double stretch, const Draw& draw);

// A dash of a bug that comes out long, of every dash; a bug's dots and the spaces after
// them are its machine's, this even.
inline constexpr double bugDashChance = 0.2;
inline constexpr double bugDotSpread = 0.015;

// The fist with its drift where the wandering has taken it for the next character; `wander`
// carries on from character to character (and from text to text of one station).
Fist wanderedFist(const Fist& f, double& wander, const Draw& draw);
