// The game's clock as UTC, for the logs that other programs read.
#pragma once

#include <ctime>

struct CoreState;

// The game's clock is JST (the machine's clock moved by jstHourOffset); UTC is 9 hours less,
// the date carried with it.
std::tm utcNow(const CoreState& s);
