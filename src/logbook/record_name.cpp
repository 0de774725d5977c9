// The operator's call sign and the record file it names. A typed call sign becomes a file
// name only through these checks, so that nothing typed can reach outside the data directory
// or its drive directories.
#include "logbook/record_name.h"

#include <algorithm>
#include <cctype>

#include "platform/files.h"
#include "screen/texts.h"
#include "state/core_state.h"

namespace {

bool isLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
// Plain ASCII ranges, whatever the locale: a dot, colon, backslash or byte above 0x7F is refused,
// so a call cannot spell a path.
bool isCallCharacter(char c) { return isLetter(c) || (c >= '0' && c <= '9') || c == '/'; }

// Drive c in either case stands for the working directory, so the record name gets no drive
// prefix.
bool isWorkingDirectory(const std::string& drive) { return drive == "c" || drive == "C"; }

constexpr int fileNotFound = 53;

}  // namespace

std::string callSignProblem(const std::string& call) {
    if (call.empty()) return text(Text::noCallSign);
    for (char c : call)
        if (!isCallCharacter(c)) return text(Text::callBadCharacter, {call});
    return "";
}

bool isTemplateCall(const std::string& call) {
    const std::string name = "temp";
    // The four-iterator form also compares lengths, so "TEMP" matches but "temp1" does not.
    return std::equal(call.begin(), call.end(), name.begin(), name.end(),
                      [](char c, char n) { return std::tolower(static_cast<unsigned char>(c)) == n; });
}

std::string operatorCallProblem(const std::string& call) {
    if (call.size() < 4 || call.size() > 8) return text(Text::callLength);
    // Tested before the letter and digit rule, which "temp" would also fail, so that the message
    // names the real reason.
    if (isTemplateCall(call)) return text(Text::callIsTemplate, {call});
    if (const std::string problem = callSignProblem(call); !problem.empty()) return problem;
    // "////" would name the file "----.QSO".
    const bool letter = std::any_of(call.begin(), call.end(), isLetter);
    const bool digit = std::any_of(call.begin(), call.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (!letter || !digit) return text(Text::callNeedsLetterAndDigit, {call});
    return "";
}

bool isOperatorCall(const std::string& call) { return operatorCallProblem(call).empty(); }

std::string recordNameProblem(const CoreState& s) {
    std::string problem = callSignProblem(s.operatorCall);
    if (!problem.empty()) return problem;
    if (isWorkingDirectory(s.recordDrive) || (s.recordDrive.size() == 1 && isLetter(s.recordDrive[0])))
        return "";
    return text(Text::driveNotLetter, {s.recordDrive});
}

std::optional<std::string> recordFileName(const CoreState& s) {
    if (!recordNameProblem(s).empty()) return std::nullopt;
    std::string name = s.operatorCall;
    // "JA1ABC/1" becomes "JA1ABC-1.QSO". A typed "-" is refused by callSignProblem, so a portable
    // call cannot share its file name with another spelling that has a "-".
    for (char& c : name)
        if (c == '/') c = '-';
    name += ".QSO";
    if (isWorkingDirectory(s.recordDrive)) return name;
    // Drive "a" gives "a:\JA1ABC-1.QSO"; recordNameProblem has already limited the drive to a
    // single letter.
    return s.recordDrive + ":\\" + name;
}

std::optional<std::string> besideRecordFileName(const CoreState& s, const std::string& ending) {
    std::optional<std::string> name = recordFileName(s);
    if (!name) return std::nullopt;
    // The 4 is the length of ".QSO", which recordFileName always appends; the two must change
    // together.
    return name->substr(0, name->size() - 4) + ending;
}

bool hasRecordFile(CoreState& s) {
    const std::optional<std::string> name = recordFileName(s);
    if (!name) return false;
    bool missing = false;
    // Every error resumes at the next step, so the check shows no message and never retries. Only
    // code 53 sets missing; a file that exists but cannot be opened still counts as there.
    const platform::ScopedErrorHandler noteMissing([&missing](int code) {
        missing = code == fileNotFound;
        return platform::Resume::next;
    });
    if (platform::openInput(*name)) (void)platform::close();  // a file read always closes
    return !missing;
}
