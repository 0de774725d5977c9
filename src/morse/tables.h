// The Morse tables every sender and decoder call rests on, and the wabun contact texts.
#pragma once

struct CoreState;

// Fills decodeListHalf (and maxDecodeIndex), decodeListFull, then elementTable.
void loadMorseTables(CoreState& s);
// Reads wabun.dat from the data directory into wabunTexts and wabunTextCount; a missing,
// short or malformed file ends the start-up with a message naming the record and field.
void loadWabunTexts(CoreState& s);
