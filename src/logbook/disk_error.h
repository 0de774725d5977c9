// Disk errors: the message for each code, and the handler that the menu's file steps and
// writing share.
#pragma once

#include "platform/platform.h"

struct CoreState;

// The message for a disk error code and the file it concerns at rows 22-23; waits for any key.
void reportDiskError(CoreState& s, int code);
// The handler for writing and for the menu's other file steps: three beeps, the message,
// a key, and the failing step again.
platform::Resume diskErrorHandler(CoreState& s, int code);
