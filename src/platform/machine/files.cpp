// Sequential text files on drive letters: one file open at a time, errors as numeric codes to
// the handler in force, and output that replaces its file only once it is complete.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

#include "platform/machine/internal.h"
#include "platform/platform.h"

namespace machine {
namespace fs = std::filesystem;
namespace {

constexpr int fileNotFound = 53;
constexpr int badFileNumber = 52;
constexpr int diskFull = 61;
constexpr int pastEndOfFile = 62;
constexpr int badFileName = 64;
constexpr int deviceUnavailable = 68;
constexpr int permissionDenied = 70;
constexpr int diskNotReady = 71;
constexpr int mediaError = 72;
constexpr int accessError = 75;
constexpr int pathNotFound = 76;
constexpr char endOfFileMark = 0x1a;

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
    std::string content;  // input: the whole file
    std::size_t pos = 0;
    int fd = -1;          // output: the temporary file
    fs::path target;
    fs::path temporary;
    // A line was given up after an error: the file would be incomplete, so it never
    // replaces the old one.
    bool incomplete = false;
};

struct Files {
    OpenFile file;
    platform::ErrorHandler handler;
    std::vector<Fault> faults;
};

Files& files() {
    static Files f;
    return f;
}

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
    case EISDIR: return accessError;
    case ENAMETOOLONG: return badFileName;
    default: return diskNotReady;
    }
}

std::string describe(int code) {
    switch (code) {
    case badFileNumber: return "no file open for this operation";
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

// A simulated fault on this drive at this point, used up once when it is counted.
int simulatedFault(char drive, FaultPoint at) {
    for (Fault& f : files().faults) {
        if (f.drive != drive || f.at != at || f.times == 0) continue;
        if (f.times > 0) --f.times;
        return f.code;
    }
    return 0;
}

// Runs an operation until it succeeds or the handler in force lets it go. Without a handler
// a failure ends the program.
bool attempt(const std::string& name, const std::function<int()>& operation) {
    for (;;) {
        const int code = operation();
        if (code == 0) return true;
        const platform::ErrorHandler handler = files().handler;
        if (!handler)
            platform::fatal(name + ": " + describe(code) + " (error " + std::to_string(code) + ")");
        if (handler(code) == platform::Resume::next) return false;
    }
}

std::string lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// The entry of dir named `name`, matched without regard to letter case when the exact name is
// not there (the game's names come from a case-blind system).
std::optional<fs::path> findEntry(const fs::path& dir, const std::string& name) {
    std::error_code ec;
    if (fs::exists(dir / name, ec)) return dir / name;
    std::optional<std::string> found;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        const std::string candidate = entry.path().filename().string();
        if (lower(candidate) == lower(name) && (!found || candidate < *found)) found = candidate;
    }
    if (found) return dir / *found;
    return std::nullopt;
}

struct Resolved {
    int code = 0;
    char drive = 'c';
    fs::path path;
};

char driveOf(const std::string& path) {
    if (path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0])))
        return static_cast<char>(std::tolower(static_cast<unsigned char>(path[0])));
    return 'c';
}

// A game path ("a:\CALL.QSO", "condex\condex.jan") as a path inside its drive's directory.
// Nothing in it may lead out of that directory.
Resolved resolve(const std::string& path) {
    Resolved r;
    r.drive = driveOf(path);
    const std::string rest = path.size() >= 2 && path[1] == ':' ? path.substr(2) : path;
    std::vector<std::string> parts;
    std::string part;
    for (char c : rest + '\\') {
        if (c != '\\' && c != '/') {
            part += c;
            continue;
        }
        if (part == "..") return {pathNotFound, r.drive, {}};
        if (!part.empty() && part != ".") parts.push_back(part);
        part.clear();
    }
    for (const std::string& p : parts)
        if (p.find(':') != std::string::npos || p.find('\0') != std::string::npos)
            return {pathNotFound, r.drive, {}};
    if (parts.empty()) return {badFileName, r.drive, {}};

    fs::path dir = r.drive == 'c' ? config().dataDir : config().driveDir(r.drive);
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return {diskNotReady, r.drive, {}};
    for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
        const auto sub = findEntry(dir, parts[i]);
        if (!sub || !fs::is_directory(*sub, ec)) return {pathNotFound, r.drive, {}};
        dir = *sub;
    }
    r.path = findEntry(dir, parts.back()).value_or(dir / parts.back());
    return r;
}

void discardOutput(OpenFile& f) {
    if (f.fd >= 0) ::close(f.fd);
    f.fd = -1;
    std::error_code ec;
    if (!f.temporary.empty()) fs::remove(f.temporary, ec);
    f = OpenFile{};
}

void syncDirectory(const fs::path& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    fsync(fd);
    ::close(fd);
}

int readWhole(const fs::path& path, std::string& content) {
    const int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0) return codeOfErrno(errno);
    content.clear();
    char block[65536];
    for (;;) {
        const ssize_t n = ::read(fd, block, sizeof block);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int code = codeOfErrno(errno);
            ::close(fd);
            return code;
        }
        if (n == 0) break;
        content.append(block, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return 0;
}

// ---- reading items ----

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isLineEnd(char c) { return c == '\r' || c == '\n'; }

bool atEnd(const OpenFile& f) {
    return f.pos >= f.content.size() || f.content[f.pos] == endOfFileMark;
}

void skipBlanks(OpenFile& f) {
    while (!atEnd(f) && isBlank(f.content[f.pos])) ++f.pos;
}

void skipLineEnd(OpenFile& f) {
    if (atEnd(f)) return;
    if (f.content[f.pos] == '\r') {
        ++f.pos;
        if (!atEnd(f) && f.content[f.pos] == '\n') ++f.pos;
    } else if (f.content[f.pos] == '\n') {
        ++f.pos;
    }
}

// After an item: past the comma or the line end that ends it.
void skipSeparator(OpenFile& f) {
    skipBlanks(f);
    if (atEnd(f)) return;
    if (f.content[f.pos] == ',') ++f.pos;
    else skipLineEnd(f);
}

std::string takeTextItem(OpenFile& f) {
    skipBlanks(f);
    std::string item;
    if (!atEnd(f) && f.content[f.pos] == '"') {
        ++f.pos;
        while (!atEnd(f) && f.content[f.pos] != '"' && !isLineEnd(f.content[f.pos]))
            item += f.content[f.pos++];
        if (!atEnd(f) && f.content[f.pos] == '"') ++f.pos;
        // Anything between the closing quote and the separator is not part of the item.
        while (!atEnd(f) && f.content[f.pos] != ',' && !isLineEnd(f.content[f.pos])) ++f.pos;
    } else {
        while (!atEnd(f) && f.content[f.pos] != ',' && !isLineEnd(f.content[f.pos]))
            item += f.content[f.pos++];
        while (!item.empty() && isBlank(item.back())) item.pop_back();
    }
    skipSeparator(f);
    return item;
}

double takeNumberItem(OpenFile& f) {
    while (!atEnd(f) && (isBlank(f.content[f.pos]) || isLineEnd(f.content[f.pos]))) ++f.pos;
    std::string token;
    while (!atEnd(f) && !isBlank(f.content[f.pos]) && f.content[f.pos] != ',' &&
           !isLineEnd(f.content[f.pos]))
        token += f.content[f.pos++];
    skipSeparator(f);
    // Doubles may carry their exponent as "D".
    std::replace(token.begin(), token.end(), 'D', 'E');
    std::replace(token.begin(), token.end(), 'd', 'e');
    return std::strtod(token.c_str(), nullptr);
}

bool isOpenFor(Mode mode) { return files().file.mode == mode; }

std::string currentName() {
    return files().file.name.empty() ? std::string("(no file)") : files().file.name;
}

}  // namespace

void resetFiles() {
    OpenFile& f = files().file;
    if (f.mode == Mode::output) discardOutput(f);
    files() = Files{};
}

void simulateFileFault(char drive, int code, FaultPoint at, int times) {
    files().faults.push_back(
        {static_cast<char>(std::tolower(static_cast<unsigned char>(drive))), code, at, times});
}

void clearFileFaults() { files().faults.clear(); }

}  // namespace machine

namespace platform {

void setErrorHandler(ErrorHandler handler) { machine::files().handler = std::move(handler); }

void clearErrorHandler() { machine::files().handler = nullptr; }

bool openInput(const std::string& path) {
    using namespace machine;
    close();
    return attempt(path, [&] {
        const Resolved r = resolve(path);
        if (r.code) return r.code;
        if (const int code = simulatedFault(r.drive, FaultPoint::openInput)) return code;
        OpenFile f;
        if (const int code = readWhole(r.path, f.content)) return code;
        f.mode = Mode::input;
        f.name = path;
        f.drive = r.drive;
        files().file = std::move(f);
        return 0;
    });
}

bool openOutput(const std::string& path) {
    using namespace machine;
    close();
    return attempt(path, [&] {
        const Resolved r = resolve(path);
        if (r.code) return r.code;
        if (const int code = simulatedFault(r.drive, FaultPoint::openOutput)) return code;
        std::string pattern = (r.path.parent_path() / ("." + r.path.filename().string() + ".XXXXXX"))
                                  .string();
        const int fd = mkstemp(pattern.data());
        if (fd < 0) return codeOfErrno(errno);
        fchmod(fd, 0644);
        OpenFile f;
        f.mode = Mode::output;
        f.name = path;
        f.drive = r.drive;
        f.fd = fd;
        f.target = r.path;
        f.temporary = pattern;
        files().file = std::move(f);
        return 0;
    });
}

std::string readItem() {
    using namespace machine;
    std::string item;
    attempt(currentName(), [&] {
        if (!isOpenFor(Mode::input)) return badFileNumber;
        if (atEnd(files().file)) return pastEndOfFile;
        item = takeTextItem(files().file);
        return 0;
    });
    return item;
}

double readNumberItem() {
    using namespace machine;
    double value = 0;
    attempt(currentName(), [&] {
        if (!isOpenFor(Mode::input)) return badFileNumber;
        OpenFile& f = files().file;
        // Blanks and line ends before a number are no item of their own.
        std::size_t p = f.pos;
        while (p < f.content.size() && (isBlank(f.content[p]) || isLineEnd(f.content[p]))) ++p;
        if (p >= f.content.size() || f.content[p] == endOfFileMark) return pastEndOfFile;
        value = takeNumberItem(f);
        return 0;
    });
    return value;
}

bool atEndOfFile() {
    using namespace machine;
    return !isOpenFor(Mode::input) || atEnd(files().file);
}

bool writeLine(const std::vector<Item>& items) {
    using namespace machine;
    std::string line;
    for (const Item& item : items) {
        if (const double* number = std::get_if<double>(&item)) line += numberText(*number);
        else line += std::get<std::string>(item);
    }
    line += "\r\n";
    std::size_t written = 0;
    const bool done = attempt(currentName(), [&] {
        if (!isOpenFor(Mode::output)) return badFileNumber;
        OpenFile& f = files().file;
        if (const int code = simulatedFault(f.drive, FaultPoint::write)) return code;
        while (written < line.size()) {
            const ssize_t n = ::write(f.fd, line.data() + written, line.size() - written);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) return codeOfErrno(errno);
            written += static_cast<std::size_t>(n);
        }
        return 0;
    });
    if (!done && isOpenFor(Mode::output)) files().file.incomplete = true;
    return done;
}

bool close() {
    using namespace machine;
    OpenFile& f = files().file;
    if (f.mode == Mode::input) f = OpenFile{};
    if (f.mode != Mode::output) return true;
    if (f.incomplete) {
        discardOutput(f);
        return false;
    }
    const bool done = attempt(f.name, [&] {
        if (f.fd >= 0) {
            if (fsync(f.fd) != 0) return codeOfErrno(errno);
            if (::close(f.fd) != 0) {
                f.fd = -1;
                return codeOfErrno(errno);
            }
            f.fd = -1;
        }
        if (const int code = simulatedFault(f.drive, FaultPoint::close)) return code;
        if (std::rename(f.temporary.c_str(), f.target.c_str()) != 0) return codeOfErrno(errno);
        f.temporary.clear();
        syncDirectory(f.target.parent_path());
        return 0;
    });
    discardOutput(f);
    return done;
}

namespace {

// Where the complete part of a log ends: after the last end mark and the line end behind it;
// 0 when there is none.
std::size_t completeLength(const std::string& content, const std::vector<std::string>& ends) {
    std::size_t length = 0;
    for (const std::string& end : ends) {
        const std::size_t at = content.rfind(end);
        if (at != std::string::npos) length = std::max(length, at + end.size());
    }
    if (length == 0) return 0;
    if (content.compare(length, 2, "\r\n") == 0) length += 2;
    return length;
}

// All of `bytes` at the end of fd, or the file as long as it was.
int appendWhole(int fd, off_t size, const std::string& bytes) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int code = machine::codeOfErrno(errno);
            // Should even this fail, the next append cuts the piece away.
            [[maybe_unused]] const int undone = ftruncate(fd, size);
            return code;
        }
        written += static_cast<std::size_t>(n);
    }
    return fsync(fd) == 0 ? 0 : machine::codeOfErrno(errno);
}

}  // namespace

bool appendRecord(const std::string& path, const std::string& header, const std::string& record,
                  const std::vector<std::string>& ends) {
    using namespace machine;
    close();
    return attempt(path, [&] {
        const Resolved r = resolve(path);
        if (r.code) return r.code;
        if (const int code = simulatedFault(r.drive, FaultPoint::openOutput)) return code;
        const int fd = ::open(r.path.c_str(), O_RDWR | O_CREAT, 0644);
        if (fd < 0) return codeOfErrno(errno);
        std::string content;
        int code = readWhole(r.path, content);
        const std::size_t keep = code == 0 ? completeLength(content, ends) : 0;
        if (code == 0 && keep < content.size() && ftruncate(fd, static_cast<off_t>(keep)) != 0)
            code = codeOfErrno(errno);
        if (code == 0 && lseek(fd, 0, SEEK_END) < 0) code = codeOfErrno(errno);
        if (code == 0) code = simulatedFault(r.drive, FaultPoint::write);
        if (code == 0) code = appendWhole(fd, static_cast<off_t>(keep), keep == 0 ? header + record : record);
        if (::close(fd) != 0 && code == 0) code = codeOfErrno(errno);
        if (code == 0 && keep == 0) syncDirectory(r.path.parent_path());
        return code;
    });
}

}  // namespace platform
