// The operator's call sign and the record file it names. A typed call sign becomes a file
// name only through these checks, so that nothing typed can reach outside the data directory
// or its drive directories.
#include "logbook/record_name.h"

#include <algorithm>
#include <cctype>

#include "core/core_state.h"

namespace {

bool isLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool isCallCharacter(char c) { return isLetter(c) || (c >= '0' && c <= '9') || c == '/'; }

bool isWorkingDirectory(const std::string& drive) { return drive == "c" || drive == "C"; }

constexpr int fileNotFound = 53;

}  // namespace

std::string callSignProblem(const std::string& call) {
    using platform::sjis;
    if (call.empty()) return sjis("コールサインがありません");
    for (char c : call)
        if (!isCallCharacter(c))
            return sjis("コールサイン ") + call + sjis(" には英字・数字・/ 以外の文字があります");
    return "";
}

bool isTemplateCall(const std::string& call) {
    const std::string name = "temp";
    return std::equal(call.begin(), call.end(), name.begin(), name.end(),
                      [](char c, char n) { return std::tolower(static_cast<unsigned char>(c)) == n; });
}

std::string operatorCallProblem(const std::string& call) {
    if (call.size() < 4 || call.size() > 8) return platform::sjis("コールサインは４文字から８文字です");
    if (isTemplateCall(call))
        return platform::sjis("コールサイン ") + call + platform::sjis(" は temp.qso の名前なので使えません");
    return callSignProblem(call);
}

bool isOperatorCall(const std::string& call) { return operatorCallProblem(call).empty(); }

std::string recordNameProblem(const CoreState& s) {
    std::string problem = callSignProblem(s.operatorCall);
    if (!problem.empty()) return problem;
    if (isWorkingDirectory(s.recordDrive) || (s.recordDrive.size() == 1 && isLetter(s.recordDrive[0])))
        return "";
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

bool hasRecordFile(CoreState& s) {
    const std::optional<std::string> name = recordFileName(s);
    if (!name) return false;
    bool missing = false;
    platform::setErrorHandler([&missing](int code) {
        missing = code == fileNotFound;
        return platform::Resume::next;
    });
    if (platform::openInput(*name)) platform::close();
    platform::clearErrorHandler();
    return !missing;
}
