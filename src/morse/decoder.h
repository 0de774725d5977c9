// The character decoder: the element path keyed so far becomes a character of operatorText,
// or one of the signs that switch wabun, delete a word or end the over.
#pragma once

#include "state/morse_state.h"

struct CoreState;

// Called by key sampling at each character gap and (with elementIndex 0) each word gap. It
// keeps the over's text, wabun and the last character in the state and tells what was read;
// every result is traced as what was keyed, the signs as <AR> <KN> <HO> <RA> <HH>.
ReadCharacter decodeCharacter(CoreState& s);
