/*
 * Turns the platform's clock and date texts into UTC, leaving it to timegm and gmtime_r to carry
 * an hour outside 0 to 23 into the neighbouring day, month or year.
 */
#include "logbook/utc_time.h"

#include <string>

#include "platform/run.h"
#include "state/core_state.h"

namespace {

constexpr int jstOffsetHours = 9;

}  // namespace

std::tm utcNow(const CoreState& s) {
    std::string time = platform::timeOfDay();     // hh:mm:ss
    std::string date = platform::calendarDate();  // mm-dd-yyyy
    // Midnight between the two readings: both again, now of the same day.
    if (platform::timeOfDay() < time) {
        date = platform::calendarDate();
        time = platform::timeOfDay();
    }
    std::tm t{};
    t.tm_mon = std::stoi(date.substr(0, 2)) - 1;
    t.tm_mday = std::stoi(date.substr(3, 2));
    t.tm_year = std::stoi(date.substr(6, 4)) - 1900;
    // With jstHourOffset 0, 03:00 gives hour -6, which timegm takes as 18:00 of the day before.
    t.tm_hour = std::stoi(time.substr(0, 2)) + s.jstHourOffset - jstOffsetHours;
    t.tm_min = std::stoi(time.substr(3, 2));
    t.tm_sec = std::stoi(time.substr(6, 2));
    const std::time_t seconds = timegm(&t);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    return utc;
}
