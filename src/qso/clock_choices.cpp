/*
 * Takes the last character of the time text as a number, so digit 7 gives 1020 Hz.
 */
#include "qso/clock_choices.h"

#include <string>

#include "platform/run.h"

namespace {

constexpr int callerBasePitch = 950;
constexpr int callerPitchStep = 10;

}  // namespace

int clockSecondsDigit() { return platform::timeOfDay().back() - '0'; }

int callerPitch(int secondsDigit) { return callerBasePitch + callerPitchStep * secondsDigit; }
