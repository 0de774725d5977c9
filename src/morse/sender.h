// The computer stations' sending: text to tones on the speaker or the buzzer, with the left
// meter's needle keyed, and the calibration that makes the displayed speed true.
#pragma once

#include <string>

struct CoreState;

// Plays text at toneFrequency ("!" AR, "&" KN, "%" SK, "@" ホレ, "*" ラタ, a blank is a word
// space); stops before the next character once retuned is set.
void sendMorse(CoreState& s, const std::string& text);
// Times a 36-sign test text and sets speedTimer from the measured signs per minute.
void calibrateSendSpeed(CoreState& s);
