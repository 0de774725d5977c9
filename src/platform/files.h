// Sequential files in the game's data directory and on its drives: their failures and the
// handlers that serve them, paths, reading, writing whole files, appending to logs.
//
// Each group's heading names its file in platform/machine/files/, which every backend shares.
#pragma once

#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace platform {

// ---- Sequential files: their failures, file_errors.cpp ------------------------------------

// Paths use "\" as separator and may start with a drive "a:"; relative paths are in the
// game's data directory. Each returns false when its handler chose to go on (Resume::next).
//
// Codes: 7 file too large, 13 a number item that is no number, 53 file not found, 54 not a
// file of the kind asked for, 61 disk full, 62 input past end of file, 68 device
// unavailable, 70 permission denied, 71 disk not ready, 72 disk media error, 75 not a
// regular file, 76 path not found.
enum class Resume { retry, next };
using ErrorHandler = std::function<Resume(int code)>;
// With no handler in force a failure ends the program with the platform's error report.
void setErrorHandler(ErrorHandler handler);
void clearErrorHandler();
// Puts a handler in force for its own lifetime, then the one it replaced: the game's handlers
// serve one step each, and a handler that catches a step's locals cannot outlive them.
class ScopedErrorHandler {
public:
    [[nodiscard]] explicit ScopedErrorHandler(ErrorHandler handler);
    ~ScopedErrorHandler();
    ScopedErrorHandler(const ScopedErrorHandler&) = delete;
    ScopedErrorHandler& operator=(const ScopedErrorHandler&) = delete;

private:
    ErrorHandler replaced_;
};
// The file, as the game named it, whose failure the handler in force is serving.
std::string failingFile();

// ---- Paths and drives: file_paths.cpp -----------------------------------------------------

// Where a file the game names is on this machine, in the machine's own form, for messages.
std::string systemPath(const std::string& path);
// The game's path with its file's name as the file system spells it (names match in any letter
// case), for messages; the path as given when there is no such file.
std::string spelledPath(const std::string& path);
// A drive letter stands for a directory; a missing one is a drive with no disk in it, which
// no retry mends. The directory's name is Shift-JIS text for messages.
bool driveExists(char letter);
std::string driveDirectoryName(char letter);

// ---- Reading: file_reading.cpp ------------------------------------------------------------

[[nodiscard]] bool openInput(const std::string& path);
std::string readItem();
double readNumberItem();
bool atEndOfFile();
// The last item read ended its line (or the file), rather than a comma.
bool itemEndedLine();

// ---- Writing, whole files replaced: file_writing.cpp --------------------------------------

[[nodiscard]] bool openOutput(const std::string& path);  // the file is replaced atomically on close
using Item = std::variant<double, std::string>;
[[nodiscard]] bool writeLine(const std::vector<Item>& items);
// An input file always closes; an output file is only in place once this returns true.
[[nodiscard]] bool close();
// A byte-for-byte copy that replaces `to` atomically; false when the handler chose to go on.
[[nodiscard]] bool copyFile(const std::string& from, const std::string& to);
// Renames a file of any kind (a pipe or a device too) to its name + ".bak", or ".bak2" and on
// when that is taken, and gives the new name in the form the game gave; false when the handler
// chose to go on.
[[nodiscard]] bool moveAside(const std::string& path, std::string& movedTo);
// For the lines of a file that could not be saved: writes them to its name + ".rescue" in the
// data directory, or in the system's temporary directory when that fails, says on standard
// error where they are, and makes the program end with a failure status.
void rescueLines(const std::string& file, const std::vector<std::vector<Item>>& lines);

// ---- Appending: file_appending.cpp --------------------------------------------------------

// Adds a record to the end of a log file (a link's target), never touching what is there:
// the bytes go in one write that is taken back when it fails, so a record is there whole or
// not at all. The `ends` are found in any letter case. A file without any of them (missing,
// or cut short while it was begun) starts afresh with `header`; bytes after the last of them
// (a record a crash cut short) are first added to the file's name + ".bak", then cut away. A
// file that does not begin as such a log is left alone: code 54. Any open file is closed.
// Returns false when its handler chose to go on.
[[nodiscard]] bool appendRecord(const std::string& path, const std::string& header, const std::string& record,
                                const std::vector<std::string>& ends);

}  // namespace platform
