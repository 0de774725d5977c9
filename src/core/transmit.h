// Starting a transmission: by keying in the listening loop or by F3.
#pragma once

struct CoreState;

// The operator's key went down (or F3 was pressed): take the over.
void transmit(CoreState& s);
// F3.
void transmitKey(CoreState& s);
