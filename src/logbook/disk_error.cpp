// Disk errors: the message for each code, and the handler of writing steps.
#include "logbook/disk_error.h"

#include "logbook/problem_message.h"
#include "platform/files.h"
#include "platform/sound.h"
#include "platform/text.h"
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

std::string diskErrorReason(int code) {
    switch (code) {
    case 7: return text(Text::whyTooLarge);
    case 13: return text(Text::whyNotANumber);
    case 53: return text(Text::whyNotFound);
    case 54: return text(Text::whyNotItsKind);
    case 61: return text(Text::whyDiskFull);
    case 62: return text(Text::whyEndsEarly);
    case 64: return text(Text::whyBadName);
    case 68: return text(Text::whyDeviceNotReady);
    case 70: return text(Text::whyNotPermitted);
    case 71: return text(Text::whyDiskNotReady);
    case 72: return text(Text::whyDiskFailed);
    case 75: return text(Text::whyNotRegular);
    case 76: return text(Text::whyPathNotFound);
    default: return text(Text::whyOther);
    }
}

// The file follows the code, so that the user knows which one to fix; a failure the message
// does not tell is said in words under it.
void reportDiskError(CoreState& s, int code) {
    const Text message = diskErrorMessage(code);
    const std::string file = platform::spelledPath(platform::failingFile());
    std::vector<std::string> lines = {text(message) + platform::numberText(code) + file};
    if (message == Text::diskOtherError) lines.push_back(file + ": " + diskErrorReason(code));
    showProblemAndWaitForKey(s, lines);
}

platform::ErrorHandler diskErrorHandler(CoreState& s) {
    return [&s](int code) {
        for (int i = 0; i < 3; ++i) platform::beep();
        reportDiskError(s, code);
        return platform::Resume::retry;
    };
}
