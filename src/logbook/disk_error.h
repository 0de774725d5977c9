// Disk errors: the message for each code, and the handler that the menu's file steps and
// writing share.
#pragma once

#include <string>

#include "platform/files.h"

struct CoreState;

// Why a file operation failed, in words of the run's language, for a code of the platform.
std::string diskErrorReason(int code);
// The message for a disk error code and the file it concerns at rows 22-23; waits for any key.
void reportDiskError(CoreState& s, int code);
// The handler for writing and for the menu's other file steps: three beeps, the message,
// a key, and the failing step again.
platform::ErrorHandler diskErrorHandler(CoreState& s);
