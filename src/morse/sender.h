// The computer stations' sending: text to tones on the speaker or the buzzer, with the left
// meter's needle keyed, and the calibration that makes the displayed speed true.
#pragma once

#include <string>

struct CoreState;
struct StationSignal;

// [dot units] the silences the sender keys after a character's last element and its space,
// and for a blank: 4 and 11 dot lengths between letters and words altogether.
inline constexpr int characterSpaceUnits = 3;
inline constexpr int wordSpaceUnits = 7;

// Plays text at toneFrequency ("!" AR, "&" KN, "%" SK, "@" ホレ, "*" ラタ, a blank is a word
// space); stops before the next character once retuned is set.
void sendMorse(CoreState& s, const std::string& text);
// The text the calibration times: a blank and 36 signs, E and F in this order.
inline constexpr const char* calibrationText = " ABCDFEGHIJKLMNOPQRSTUVWXYZ0123456789";
// Times a 36-sign test text and sets speedTimer from the measured signs per minute.
void calibrateSendSpeed(CoreState& s);
// [s] the dot length the stations key at the set speed, before any hand shapes it.
double stationDotSeconds(const CoreState& s);
// sendDotUnit for sendSpeedCpm from the calibrated speedTimer.
void setSendDotUnit(CoreState& s);
// One speed step (F1/F2, or the operator's QRS): sendSpeedCpm 10 characters a minute faster
// or slower, kept within 30 to 120, with its dot unit.
void sendFaster(CoreState& s);
void sendSlower(CoreState& s);

// The signal of the station about to send at toneFrequency: the second station's when it was
// drawn last and sends at another pitch than the station on the frequency.
StationSignal& sendingSlot(CoreState& s);
// The station about to send at toneFrequency: its path goes to the receiver, its fist to
// the sender.
const StationSignal& sendingStation(CoreState& s);
// After a station's text: the game's own tones (a beep, the click of the operator's over)
// are heard clean again.
void stationDone(const CoreState& s);
