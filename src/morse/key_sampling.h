// Reading the operator's keying: the key sampled tick by tick, each press classified against
// the operator's own dot length, characters and words handed to the decoder.
#pragma once

struct CoreState;

// Takes one over from the key; on return operatorText holds it and overEnded tells whether
// it ended by the silence limit. Entered with the key down or (F3) up.
void readOperatorOver(CoreState& s);
