/*
 * Cuts two digits from the platform's time text at offset 0, 3 or 6 and converts them.
 */
#include "core/clock_fields.h"

#include <string>

#include "platform/platform.h"

namespace {

// timeOfDay is "hh:mm:ss".
int timeField(std::size_t first) { return std::stoi(platform::timeOfDay().substr(first, 2)); }

}  // namespace

int clockHours() { return timeField(0); }

int clockMinutes() { return timeField(3); }

int clockSeconds() { return timeField(6); }
