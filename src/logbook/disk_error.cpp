// Disk errors: the message for each code, and the handler of writing steps.
#include "logbook/disk_error.h"

#include "logbook/problem_message.h"
#include "screen/texts.h"
#include "state/core_state.h"

namespace {

Text diskErrorMessage(int code) {
    switch (code) {
    case 61: return Text::diskFull;
    case 68: return Text::deviceNotReady;
    case 70: return Text::diskWriteProtected;
    case 71: return Text::diskNotReady;
    case 72: return Text::diskFailed;
    case 76: return Text::pathNotFound;
    default: return Text::diskOtherError;
    }
}

}  // namespace

// The file follows the code, so that the user knows which one to fix.
void reportDiskError(CoreState&, int code) {
    showProblemAndWaitForKey(
        {text(diskErrorMessage(code)) + platform::numberText(code) + platform::failingFile()});
}

platform::Resume diskErrorHandler(CoreState& s, int code) {
    for (int i = 0; i < 3; ++i) platform::beep();
    reportDiskError(s, code);
    return platform::Resume::retry;
}
