/*
 * Cuts the hour, minute and second out of the platform's "hh:mm:ss" text and shifts the hour to
 * the game's JST by the offset kept in the shared state.
 */
#include "state/clock_fields.h"

#include <string>

#include "platform/run.h"
#include "state/core_state.h"

namespace {

constexpr int hoursPerDay = 24;

// timeOfDay is "hh:mm:ss".
int timeField(std::size_t first) { return std::stoi(platform::timeOfDay().substr(first, 2)); }

}  // namespace

// The argument is the position of the field's first digit. std::stoi reads decimal, so a leading
// zero does no harm: "08" gives 8.
int clockHours() { return timeField(0); }

// Position 3 skips "hh:".
int clockMinutes() { return timeField(3); }

// Position 6 skips "hh:mm:".
int clockSeconds() { return timeField(6); }

// The offset is the difference of two hours in 0..23, so it lies in -23..23 and the sum in
// -23..46; one correction by a day is therefore enough either way. Clock 22 with offset 9 gives
// 31, then 7; clock 2 with offset -5 gives -3, then 21.
int jstHour(const CoreState& s) {
    int hour = clockHours() + s.jstHourOffset;
    if (hour >= hoursPerDay) hour -= hoursPerDay;
    if (hour < 0) hour += hoursPerDay;
    return hour;
}
