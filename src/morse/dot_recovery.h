// Recovery from a stored dot length far too short for the operator's hand: every press then
// reads as a dash and, since the dot length follows dots only, it would never adapt.
#pragma once

#include <optional>
#include <vector>

#include "state/time_units.h"

struct CoreState;

// The dot length that a run of presses, all read as dashes, leaves no doubt about: the
// presses fall into a short and a long group, two or more each, the long ones two to four
// and a half times the short ones, and the gap between the groups wider than the spread
// inside either. Nothing when the run allows another reading.
std::optional<KeyTicks> dotTicksOfDashRun(std::vector<KeyTicks> downTicks);

// Follows the over's press just classified: a dot or a tap ends the run of dashes; a run
// that leaves no doubt sets keyDotTicks to its short group and starts afresh.
void followDashRun(CoreState& s, bool dot);
