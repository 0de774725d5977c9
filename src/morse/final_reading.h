// The over's final reading, as a good operator copies a hand: where a gap could be either a
// letter gap or a word gap, both readings are kept, and the one whose words the contact
// expects wins: the station's call, the operator's own, Q-codes,
// RST and cut numbers, prosigns, the common words of a contact, the shape of a call sign. A
// reading that fits no expected word more is left as keyed.
#pragma once

#include <functional>
#include <string>

#include "morse/key_reading.h"

// The error sign as hands key it: seven dots or more in a row, however many.
inline constexpr int errorSignDots = 7;

struct ExpectedCalls {
    std::string station;  // the station on the frequency, "" when none
    std::string own;      // the operator's, in capitals
};

// A character's code ("-.-") as its text ("K"); "" or "-" where it reads none.
using CodeReader = std::function<std::string(const std::string& code)>;

// The over read whole (readWhole), its doubtful presses and gaps taken the way that reads the
// most expected words; spelt as readWhole spells it. Only an over that has ended is read as
// ending with a sign the hand ran into the word before it.
std::string finalReading(const KeyReader& r, const ExpectedCalls& calls, const CodeReader& decode,
                         bool overEnded);

// How much a word of an over is what a contact expects: 0 for none.
double expectedScore(const std::string& word, const ExpectedCalls& calls);
