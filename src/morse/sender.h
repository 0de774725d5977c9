// The computer stations' sending: text to tones on the speaker or the buzzer, with the left
// meter's needle keyed, and the calibration that makes the displayed speed true.
#pragma once

#include <string>

struct CoreState;

// Plays text at toneFrequency ("!" AR, "&" KN, "%" SK, "@" ホレ, "*" ラタ, a blank is a word
// space); stops before the next character once retuned is set.
void sendMorse(CoreState& s, const std::string& text);
// The text the calibration times: a blank and 36 signs, E and F in this order.
inline constexpr const char* calibrationText = " ABCDFEGHIJKLMNOPQRSTUVWXYZ0123456789";
// Times a 36-sign test text and sets speedTimer from the measured signs per minute.
void calibrateSendSpeed(CoreState& s);
// sendDotUnit for sendSpeedCpm from the calibrated speedTimer.
void setSendDotUnit(CoreState& s);
// One speed step (F1/F2, or the operator's QRS): sendSpeedCpm 10 characters a minute faster
// or slower, kept within 30 to 120, with its dot unit.
void sendFaster(CoreState& s);
void sendSlower(CoreState& s);
