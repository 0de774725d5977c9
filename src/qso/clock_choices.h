// The clock's seconds decide several things a station does: its closing words, a caller's
// pitch, whether a second station comes.
#pragma once

// The seconds of the clock, 0..59.
int clockSeconds();
// Their last digit, 0..9.
int clockSecondsDigit();
// A caller's pitch in Hz: 950 + 10 for each unit of the seconds digit it came at.
int callerPitch(int secondsDigit);
