// Starting a transmission: keying in the listening loop and F3 open it alike.
#pragma once

struct CoreState;

// The F3 handler, also run when the loop sees the key go down.
void transmitKey(CoreState& s);
