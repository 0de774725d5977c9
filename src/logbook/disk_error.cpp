// Disk errors: the message for each code, and the handler of writing steps.
#include "logbook/disk_error.h"

#include "core/core_state.h"
#include "logbook/problem_message.h"

namespace {

const char* diskErrorMessage(int code) {
    switch (code) {
    case 61: return "ディスクに書き込むスペースがありません";
    case 68: return "デバイスが準備されていません          ";
    case 70: return "ディスクが書き込み禁止です            ";
    case 71: return "ディスクが準備されていません          ";
    case 72: return "ディスクが異常です                    ";
    case 76: return "パス名が見つかりません                ";
    default: return "異常が発生しました、原因を調べて下さい";
    }
}

}  // namespace

// The file follows the code, so that the user knows which one to fix.
void reportDiskError(CoreState&, int code) {
    showProblemAndWaitForKey(
        {platform::sjis(diskErrorMessage(code)) + platform::numberText(code) + platform::failingFile()});
}

platform::Resume diskErrorHandler(CoreState& s, int code) {
    for (int i = 0; i < 3; ++i) platform::beep();
    reportDiskError(s, code);
    return platform::Resume::retry;
}
