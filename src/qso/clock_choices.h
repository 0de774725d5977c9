// The clock's seconds digit decides several things a station does: a caller's pitch and
// closing words, whether a second station comes.
#pragma once

// The last digit of the clock's seconds, 0..9.
int clockSecondsDigit();
// A caller's pitch in Hz: 950 + 10 for each unit of the seconds digit it came at.
int callerPitch(int secondsDigit);
