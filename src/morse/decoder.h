// The character decoder: the element path keyed so far becomes a character on rows 17-18 and
// in operatorText, or one of the signs that switch wabun, delete a word or end the over.
#pragma once

struct CoreState;

// Called by key sampling at each character gap and (with elementIndex 0) each word gap.
// Every result is traced as what was keyed; the signs as <AR> <KN> <HO> <RA> <HH>.
void decodeCharacter(CoreState& s);
