// Reading the operator's keying: the key sampled tick by tick, each press classified against
// the operator's own dot length, characters and words handed to the decoder.
#pragma once

struct CoreState;

// Takes one over from the key; on return operatorText holds it and overEnded tells whether
// it ended by the silence limit. Entered with the key down or (F3) up.
void readOperatorOver(CoreState& s);

// Break-in, under the hand's own rule: watchBreakIn before a station sends, and the sender
// stops at the end of the character it is sending once the operator keys; takeBreakIn after
// it keeps what was keyed for the next over, which reads it from its first press.
void watchBreakIn(const CoreState& s);
void takeBreakIn(CoreState& s);

// The word-gap factor an empty menu entry and the start give: 10 dot lengths for the classic
// rule, 4.5 for the hand's own, between the 3 of a character gap and the 7 of a word gap.
double defaultWordGapFactor(const CoreState& s);
