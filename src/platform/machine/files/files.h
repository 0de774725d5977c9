// What the sources of the file operations share: the error codes, the one open file and the
// handler in force, and the steps every operation takes. Only platform/machine/file_*.cpp
// include it.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/machine/machine.h"

namespace machine {
namespace fs = std::filesystem;

constexpr int outOfMemory = 7;
constexpr int typeMismatch = 13;
constexpr int fileNotFound = 53;
constexpr int badFileNumber = 52;
constexpr int badFileMode = 54;
constexpr int diskFull = 61;
constexpr int pastEndOfFile = 62;
constexpr int badFileName = 64;
constexpr int deviceUnavailable = 68;
constexpr int permissionDenied = 70;
constexpr int diskNotReady = 71;
constexpr int mediaError = 72;
constexpr int accessError = 75;
constexpr int pathNotFound = 76;

struct Fault {
    char drive;
    int code;
    FaultPoint at;
    int times;  // < 0: until cleared
};

enum class Mode { none, input, output };

struct OpenFile {
    Mode mode = Mode::none;
    std::string name;  // as the game gave it, for messages
    char drive = 'c';
    std::string content;  // input: the whole file; output: every byte written so far
    std::size_t pos = 0;
    bool lineEnded = true;  // input: the last item read ended its line (or the file)
    int fd = -1;            // output: the temporary file
    fs::path target;
    fs::path temporary;
    // A line was given up after an error: the file would be incomplete, so it never
    // replaces the old one.
    bool incomplete = false;
    // A write or the close is under way: a handler inside it (a close's save, say) that
    // closes the file finds it not written whole, and must not let it replace anything.
    bool busy = false;
    // A sync or close failed: what the system had of the file may be lost, so the
    // temporary is written again before it is synced again.
    bool rewrite = false;
};

struct Files {
    OpenFile file;
    platform::ErrorHandler handler;
    std::vector<Fault> faults;
    std::string failing;      // the file of the failure the handler is serving
    std::string detail;       // what the system said of the last failure, for the error report
    std::string lastFailure;  // the first failure since the last save began, for the rescue message
    bool rescued = false;     // lines could not be saved where they belong
};

// ---- The open file and its failures: file_errors.cpp ----

Files& files();
int codeOfErrno(int e);
// The code of a system error, its wording kept for the report that ends the program.
int systemFailure(int e);
int failure(int code, const std::string& detail);
// A simulated fault on this drive at this point, used up once when it is counted.
int simulatedFault(char drive, FaultPoint at);
// Runs an operation until it succeeds or the handler in force lets it go. Without a handler
// a failure ends the program.
bool attempt(const std::string& name, const std::function<int()>& operation);
bool isOpenFor(Mode mode);
// The open file's name for messages.
std::string currentName();

// ---- Game paths on drive letters: file_paths.cpp ----

struct Resolved {
    int code = 0;
    char drive = 'c';
    fs::path path;
};

fs::path driveDirectory(char drive);
// A game path ("a:\CALL.QSO", "condex\condex.jan") as a path inside its drive's directory.
// Nothing in it may lead out of that directory.
Resolved resolve(const std::string& path);
// As resolve, for an operation at `at`: a fault simulated there is the result's code.
Resolved resolveFor(const std::string& path, FaultPoint at);

// ---- Reading whole files: file_reading.cpp ----

// Only a regular file is read: a FIFO would block the game and a device never end. Opening
// does not wait (a FIFO without a writer), and what a file may hold is bounded.
int readWhole(const fs::path& path, std::string& content);

// ---- Writing: file_writing.cpp ----

// Closes and removes an output's temporary; no file is open afterwards.
void discardOutput(OpenFile& f);
// One file is open at a time: the one open goes before another opens. The handler in force
// has told of a failure to put an output in place, which the new step does not undo.
void closeBeforeOpening();
void syncDirectory(const fs::path& dir);
// Writes what has not been written yet; an error leaves the rest for a retry.
int writeRest(int fd, const std::string& bytes, std::size_t& written);

}  // namespace machine
