// State of the band subsystem, part of CoreState: the pile-up's "no more callers" flag and the
// band conditions.
#pragma once

#include "state/conditions_state.h"

struct BandState {
    // Set from the pile-up's "CL" to the next station draw.
    bool noMoreCallers = false;
    BandConditionsState conditions;
};
