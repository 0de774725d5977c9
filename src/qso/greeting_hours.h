// The hours the stations' greetings change at, by the Japanese hour at start-up: every
// greeting of the day, in English or in kana, goes by these.
#pragma once

#include <array>
#include <cstddef>

enum class DayPart { morning, afternoon, evening };

inline constexpr int afternoonFromHourJst = 12;
inline constexpr int eveningFromHourJst = 17;

constexpr DayPart dayPart(int startHourJst) {
    if (startHourJst < afternoonFromHourJst) return DayPart::morning;
    if (startHourJst < eveningFromHourJst) return DayPart::afternoon;
    return DayPart::evening;
}

// A day part's text of three, in the order morning, afternoon, evening.
using DayTexts = std::array<const char*, 3>;
constexpr const char* textOfDay(const DayTexts& texts, int startHourJst) {
    return texts[static_cast<std::size_t>(dayPart(startHourJst))];
}
