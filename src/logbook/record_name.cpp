// A typed call sign becomes a file name only through this check, so that nothing typed can
// reach outside the data directory or its drive directories.
#include "core/core_state.h"
#include "logbook/record_file.h"

namespace {

bool isLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool isCallCharacter(char c) { return isLetter(c) || (c >= '0' && c <= '9') || c == '/'; }

bool isWorkingDirectory(const std::string& drive) { return drive == "c" || drive == "C"; }

}  // namespace

std::string callSignProblem(const std::string& call) {
    using platform::sjis;
    if (call.empty()) return sjis("コールサインがありません");
    for (char c : call)
        if (!isCallCharacter(c))
            return sjis("コールサイン ") + call + sjis(" には英字・数字・/ 以外の文字があります");
    return "";
}

std::string recordNameProblem(const CoreState& s) {
    std::string problem = callSignProblem(s.operatorCall);
    if (!problem.empty()) return problem;
    if (isWorkingDirectory(s.recordDrive) || (s.recordDrive.size() == 1 && isLetter(s.recordDrive[0]))) return "";
    return platform::sjis("記録のドライブ ") + s.recordDrive + platform::sjis(" は英字１文字ではありません");
}

std::optional<std::string> recordFileName(const CoreState& s) {
    if (!recordNameProblem(s).empty()) return std::nullopt;
    std::string name = s.operatorCall;
    for (char& c : name)
        if (c == '/') c = '-';
    name += ".QSO";
    if (isWorkingDirectory(s.recordDrive)) return name;
    return s.recordDrive + ":\\" + name;
}
