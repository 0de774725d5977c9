// Failures of the file operations: system errors as the game's numeric codes, the handler in
// force that retries an operation or lets it go, and the faults tests simulate.
#include <cctype>
#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/files.h"
#include "platform/machine/files/files.h"
#include "platform/machine/internal.h"
#include "platform/run.h"

namespace machine {

// Built on first call, so code that runs during static initialisation can use it too. `resetFiles`
// assigns over the object in place, so references to it stay valid.
Files& files() {
    static Files f;
    return f;
}

// Several errors share one code, and one not listed, such as EMFILE, comes out as `diskNotReady`;
// the exact cause survives only in the text `systemFailure` keeps.
int codeOfErrno(int e) {
    switch (e) {
    case ENOENT: return fileNotFound;
    case ENOTDIR: return pathNotFound;
    case ENOSPC:
    case EDQUOT: return diskFull;
    case EROFS:
    case EACCES:
    case EPERM: return permissionDenied;
    case ENODEV:
    case ENXIO: return deviceUnavailable;
    case EIO: return mediaError;
    case EISDIR:
    case ELOOP: return accessError;
    case ENAMETOOLONG: return badFileName;
    default: return diskNotReady;
    }
}

int systemFailure(int e) {
    files().detail = std::strerror(e);
    return codeOfErrno(e);
}

int failure(int code, const std::string& detail) {
    files().detail = detail;
    return code;
}

namespace {

// Used by `attempt` only when the operation left no detail, as when it returns the bare code of a
// simulated fault.
std::string describe(int code) {
    switch (code) {
    case outOfMemory: return "too large for a file of the game";
    case typeMismatch: return "not a number";
    case badFileNumber: return "no file open for this operation";
    case badFileMode: return "not a file of this kind";
    case fileNotFound: return "file not found";
    case diskFull: return "disk full";
    case pastEndOfFile: return "input past end of file";
    case badFileName: return "bad file name";
    case deviceUnavailable: return "device unavailable";
    case permissionDenied: return "permission denied";
    case diskNotReady: return "disk not ready";
    case mediaError: return "disk media error";
    case accessError: return "path/file access error";
    case pathNotFound: return "path not found";
    default: return "file error";
    }
}

}  // namespace

// The first matching fault with uses left wins. A count of 2 fails two calls and lets the third
// through; a negative count is never lowered, so that fault lasts until the list is cleared.
int simulatedFault(char drive, FaultPoint at) {
    for (Fault& f : files().faults) {
        if (f.drive != drive || f.at != at || f.times == 0) continue;
        if (f.times > 0) --f.times;
        return f.code;
    }
    return 0;
}

// A retry runs `operation` again from its beginning, so it must release what it opened before it
// returns a code. False comes back only when the handler answers `next`.
bool attempt(const std::string& name, const std::function<int()>& operation) {
    for (;;) {
        files().detail.clear();
        const int code = operation();
        if (code == 0) return true;
        const std::string why = files().detail.empty() ? describe(code) : files().detail;
        // A later failure does not replace the first one noted here.
        if (files().lastFailure.empty()) files().lastFailure = why;
        // Called through a copy, since the handler may itself set or clear the one in force.
        const platform::ErrorHandler handler = files().handler;
        if (!handler)
            platform::fatal(platform::systemPath(name) + ": " + why + " (error " + std::to_string(code) +
                            ")");
        files().failing = name;
        const platform::Resume resume = handler(code);
        files().failing.clear();
        if (resume == platform::Resume::next) return false;
    }
}

bool isOpenFor(Mode mode) { return files().file.mode == mode; }

std::string currentName() { return files().file.name.empty() ? std::string("(no file)") : files().file.name; }

// Unfinished output is discarded first, while its state is still there; the assignment then drops
// the handler and the simulated faults as well.
void resetFiles() {
    OpenFile& f = files().file;
    if (f.mode == Mode::output) discardOutput(f);
    files() = Files{};
}

// The drive is stored in lower case because `simulatedFault` compares it exactly.
void simulateFileFault(char drive, int code, FaultPoint at, int times) {
    files().faults.push_back(
        {static_cast<char>(std::tolower(static_cast<unsigned char>(drive))), code, at, times});
}

void clearFileFaults() { files().faults.clear(); }

bool dataRescued() { return files().rescued; }

}  // namespace machine

namespace platform {

void setErrorHandler(ErrorHandler handler) { machine::files().handler = std::move(handler); }

void clearErrorHandler() { machine::files().handler = nullptr; }

// The handler replaced is held here until destruction, so nested scopes must end in reverse order
// to restore the right one.
ScopedErrorHandler::ScopedErrorHandler(ErrorHandler handler)
    : replaced_(std::exchange(machine::files().handler, std::move(handler))) {}

ScopedErrorHandler::~ScopedErrorHandler() { machine::files().handler = std::move(replaced_); }

// Empty except while a handler called by `attempt` is running.
std::string failingFile() { return machine::files().failing; }

}  // namespace platform
