// Sequential text files on drive letters: one file open at a time, errors as numeric codes to
// the handler in force, and output that replaces its file only once it is complete.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

#include "platform/machine/internal.h"
#include "platform/machine/shift_jis.h"
#include "platform/platform.h"

namespace machine {
namespace fs = std::filesystem;
namespace {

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
constexpr char endOfFileMark = 0x1a;
// Far above any file the game reads (the largest holds a few tens of kilobytes), and small
// enough that a device or a runaway file in a data file's place cannot exhaust memory.
constexpr std::size_t fileSizeLimit = 16 << 20;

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
    int fd = -1;  // output: the temporary file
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
    case EISDIR:
    case ELOOP: return accessError;
    case ENAMETOOLONG: return badFileName;
    default: return diskNotReady;
    }
}

// The code of a system error, its wording kept for the report that ends the program.
int systemFailure(int e) {
    files().detail = std::strerror(e);
    return codeOfErrno(e);
}

int failure(int code, const std::string& detail) {
    files().detail = detail;
    return code;
}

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
        files().detail.clear();
        const int code = operation();
        if (code == 0) return true;
        const std::string why = files().detail.empty() ? describe(code) : files().detail;
        if (files().lastFailure.empty()) files().lastFailure = why;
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
    // An unreadable directory simply has no entries to match.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string candidate = it->path().filename().string();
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

fs::path driveDirectory(char drive) {
    const char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(drive)));
    return letter == 'c' ? config().dataDir : config().driveDir(letter);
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

    fs::path dir = driveDirectory(r.drive);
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

// As resolve, for an operation at `at`: a fault simulated there is the result's code.
Resolved resolveFor(const std::string& path, FaultPoint at) {
    Resolved r = resolve(path);
    if (r.code == 0) r.code = simulatedFault(r.drive, at);
    return r;
}

// A file being written is "." + its name + "." + six characters that mkstemp picks, next to
// the file it is to replace.
constexpr std::size_t temporaryTagLength = 6;

std::string temporaryPattern(const fs::path& target) {
    return (target.parent_path() /
            ("." + target.filename().string() + "." + std::string(temporaryTagLength, 'X')))
        .string();
}

bool isTemporaryName(const std::string& name) {
    if (name.size() < temporaryTagLength + 3 || name[0] != '.') return false;
    const std::size_t dot = name.size() - temporaryTagLength - 1;
    if (name[dot] != '.') return false;
    return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(dot) + 1, name.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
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

// Only a regular file is read: a FIFO would block the game and a device never end. Opening
// does not wait (a FIFO without a writer), and what a file may hold is bounded.
int readWhole(const fs::path& path, std::string& content) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return systemFailure(errno);
    struct stat st {};
    int code = 0;
    if (fstat(fd, &st) != 0)
        code = systemFailure(errno);
    else if (S_ISDIR(st.st_mode))
        code = systemFailure(EISDIR);
    else if (!S_ISREG(st.st_mode))
        code = failure(accessError, "not a regular file");
    content.clear();
    char block[65536];
    while (code == 0) {
        const ssize_t n = ::read(fd, block, sizeof block);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) code = systemFailure(errno);
        if (n <= 0) break;
        content.append(block, static_cast<std::size_t>(n));
        if (content.size() > fileSizeLimit)
            code = failure(outOfMemory, "larger than " + std::to_string(fileSizeLimit >> 20) + " MiB");
    }
    ::close(fd);
    if (code != 0) content.clear();
    return code;
}

// ---- reading items ----

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isLineEnd(char c) { return c == '\r' || c == '\n'; }

bool atEnd(const OpenFile& f) { return f.pos >= f.content.size() || f.content[f.pos] == endOfFileMark; }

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
    if (f.content[f.pos] == ',')
        ++f.pos;
    else
        skipLineEnd(f);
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

// A number item is wholly a decimal number: a sign, digits with or without a point, an
// exponent (doubles may carry theirs as "D"). An empty item is 0.
std::optional<double> decimalNumber(std::string token) {
    if (token.empty()) return 0.0;
    std::replace(token.begin(), token.end(), 'D', 'E');
    std::replace(token.begin(), token.end(), 'd', 'e');
    const char* first = token.data();
    const char* const last = token.data() + token.size();
    if (*first == '+' && (++first == last || *first == '-')) return std::nullopt;
    return platform::decimalValue(std::string_view(first, static_cast<std::size_t>(last - first)));
}

// The item is taken also when it is no number, so that reading can go on after it.
std::optional<double> takeNumberItem(OpenFile& f) {
    while (!atEnd(f) && (isBlank(f.content[f.pos]) || isLineEnd(f.content[f.pos]))) ++f.pos;
    std::string token;
    while (!atEnd(f) && !isBlank(f.content[f.pos]) && f.content[f.pos] != ',' && !isLineEnd(f.content[f.pos]))
        token += f.content[f.pos++];
    skipSeparator(f);
    return decimalNumber(std::move(token));
}

bool isOpenFor(Mode mode) { return files().file.mode == mode; }

std::string lineText(const std::vector<platform::Item>& items) {
    std::string line;
    for (const platform::Item& item : items) {
        if (const double* number = std::get_if<double>(&item))
            line += platform::numberText(*number);
        else
            line += std::get<std::string>(item);
    }
    return line + "\r\n";
}

// Writes what has not been written yet; an error leaves the rest for a retry.
int writeRest(int fd, const std::string& bytes, std::size_t& written) {
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return systemFailure(errno);
        written += static_cast<std::size_t>(n);
    }
    return 0;
}

std::string currentName() { return files().file.name.empty() ? std::string("(no file)") : files().file.name; }

bool writeToOutput(const std::string& bytes) {
    std::size_t written = 0;
    if (isOpenFor(Mode::output)) files().file.busy = true;
    const bool done = attempt(currentName(), [&] {
        if (!isOpenFor(Mode::output)) return badFileNumber;
        OpenFile& f = files().file;
        if (const int code = simulatedFault(f.drive, FaultPoint::write)) return code;
        return writeRest(f.fd, bytes, written);
    });
    if (isOpenFor(Mode::output)) {
        OpenFile& f = files().file;
        f.busy = false;
        if (done)
            f.content += bytes;
        else
            f.incomplete = true;
    }
    return done;
}

// The temporary again from its first byte, from what was written to it.
int rewriteTemporary(OpenFile& f) {
    if (f.fd < 0) {
        f.fd = ::open(f.temporary.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
        if (f.fd < 0) return systemFailure(errno);
    } else if (ftruncate(f.fd, 0) != 0 || lseek(f.fd, 0, SEEK_SET) < 0) {
        return systemFailure(errno);
    }
    std::size_t written = 0;
    return writeRest(f.fd, f.content, written);
}

// Writes a whole file outside the game's drives, replacing it atomically; 0 or an errno.
int writeHostFile(const fs::path& target, const std::string& bytes) {
    std::string pattern = temporaryPattern(target);
    const int fd = mkstemp(pattern.data());
    if (fd < 0) return errno;
    fchmod(fd, 0644);
    std::size_t written = 0;
    int error = writeRest(fd, bytes, written) != 0 || fsync(fd) != 0 ? errno : 0;
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error == 0 && std::rename(pattern.c_str(), target.c_str()) != 0) error = errno;
    if (error != 0) ::unlink(pattern.c_str());
    return error;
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

bool dataRescued() { return files().rescued; }

void removeLeftoverTemporaries(const fs::path& dir, double minimumAgeSeconds) {
    std::error_code ec;
    const auto now = fs::file_time_type::clock::now();
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        std::error_code entryError;
        if (!isTemporaryName(name) || !it->is_regular_file(entryError)) continue;
        const auto modified = fs::last_write_time(it->path(), entryError);
        // A younger one may be a save of another run on the same data directory.
        if (entryError || std::chrono::duration<double>(now - modified).count() < minimumAgeSeconds) continue;
        fs::remove(it->path(), entryError);
    }
}

}  // namespace machine

namespace platform {

void setErrorHandler(ErrorHandler handler) { machine::files().handler = std::move(handler); }

void clearErrorHandler() { machine::files().handler = nullptr; }

std::string failingFile() { return machine::files().failing; }

bool openInput(const std::string& path) {
    using namespace machine;
    close();
    return attempt(path, [&] {
        const Resolved r = resolveFor(path, FaultPoint::openInput);
        if (r.code) return r.code;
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
    files().lastFailure.clear();
    return attempt(path, [&] {
        const Resolved r = resolveFor(path, FaultPoint::openOutput);
        if (r.code) return r.code;
        std::string pattern = temporaryPattern(r.path);
        const int fd = mkstemp(pattern.data());
        if (fd < 0) return systemFailure(errno);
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
        const std::optional<double> number = takeNumberItem(f);
        if (!number) return typeMismatch;
        value = *number;
        return 0;
    });
    return value;
}

bool atEndOfFile() {
    using namespace machine;
    return !isOpenFor(Mode::input) || atEnd(files().file);
}

bool writeLine(const std::vector<Item>& items) { return machine::writeToOutput(machine::lineText(items)); }

bool close() {
    using namespace machine;
    OpenFile& f = files().file;
    if (f.mode == Mode::input) f = OpenFile{};
    if (f.mode != Mode::output) return true;
    if (f.incomplete || f.busy) {
        discardOutput(f);
        return false;
    }
    f.busy = true;
    const bool done = attempt(f.name, [&] {
        // A handler may have closed the file and opened another meanwhile.
        if (!isOpenFor(Mode::output) || !f.busy) return badFileNumber;
        if (f.rewrite) {
            if (const int code = rewriteTemporary(f)) return code;
            f.rewrite = false;
        }
        if (f.fd >= 0) {
            if (fsync(f.fd) != 0) {
                f.rewrite = true;
                return systemFailure(errno);
            }
            if (::close(f.fd) != 0) {
                f.fd = -1;
                f.rewrite = true;
                return systemFailure(errno);
            }
            f.fd = -1;
        }
        if (const int code = simulatedFault(f.drive, FaultPoint::close)) return code;
        if (std::rename(f.temporary.c_str(), f.target.c_str()) != 0) return systemFailure(errno);
        f.temporary.clear();
        syncDirectory(f.target.parent_path());
        return 0;
    });
    discardOutput(f);
    return done;
}

bool driveExists(char letter) {
    std::error_code ec;
    return machine::fs::is_directory(machine::driveDirectory(letter), ec);
}

std::string systemPath(const std::string& path) {
    using namespace machine;
    const Resolved r = resolve(path);
    if (r.code == 0) return r.path.string();
    std::string name = path.size() >= 2 && path[1] == ':' ? path.substr(2) : path;
    std::replace(name.begin(), name.end(), '\\', '/');
    return (driveDirectory(r.drive) / name).string();
}

std::string driveDirectoryName(char letter) {
    return machine::shiftJisOf(machine::driveDirectory(letter).string());
}

bool copyFile(const std::string& from, const std::string& to) {
    using namespace machine;
    close();
    std::string bytes;
    const bool read = attempt(from, [&] {
        const Resolved r = resolveFor(from, FaultPoint::openInput);
        if (r.code) return r.code;
        return readWhole(r.path, bytes);
    });
    if (!read || !openOutput(to)) return false;
    writeToOutput(bytes);
    return close();
}

void rescueLines(const std::string& file, const std::vector<std::vector<Item>>& lines) {
    using namespace machine;
    files().rescued = true;
    std::string bytes;
    for (const std::vector<Item>& line : lines) bytes += lineText(line);
    const std::string name = file.substr(file.find_last_of("\\:/") + 1) + ".rescue";
    // A TMPDIR that is not there (or cannot take the file) still leaves /tmp.
    std::vector<fs::path> places = {config().dataDir};
    if (const char* tmp = std::getenv("TMPDIR"); tmp && *tmp && fs::path(tmp) != "/tmp")
        places.emplace_back(tmp);
    places.emplace_back("/tmp");
    const std::string why = files().lastFailure.empty() ? "" : " (" + files().lastFailure + ")";
    std::string failures;
    for (const fs::path& place : places) {
        const fs::path target = place / name;
        const int error = writeHostFile(target, bytes);
        if (error == 0) {
            std::fprintf(stderr, "velk: %s could not be saved%s; what it was to hold is in %s\n",
                         file.c_str(), why.c_str(), target.c_str());
            return;
        }
        failures += "; " + target.string() + ": " + std::strerror(error);
    }
    std::fprintf(stderr, "velk: %s could not be saved%s, nor kept elsewhere%s\n", file.c_str(), why.c_str(),
                 failures.c_str());
}

namespace {

std::string lowerCase(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Where the complete part of a log ends: after the last end mark (in any letter case) and the
// line end behind it; 0 when there is none.
std::size_t completeLength(const std::string& content, const std::vector<std::string>& ends) {
    const std::string text = lowerCase(content);
    std::size_t length = 0;
    for (const std::string& end : ends) {
        const std::size_t at = text.rfind(lowerCase(end));
        if (at != std::string::npos) length = std::max(length, at + end.size());
    }
    if (length == 0) return 0;
    if (content.compare(length, 2, "\r\n") == 0) length += 2;
    return length;
}

// A log begins with a tag, or with a header that holds an end mark, or is a start of our
// own header that a crash cut short; anything else is some other file.
bool beginsAsLog(const std::string& content, std::size_t complete, const std::string& header) {
    if (content.empty() || complete > 0) return true;
    const std::size_t first = content.find_first_not_of(" \t\r\n");
    if (first == std::string::npos || content[first] == '<') return true;
    return header.compare(0, content.size(), content) == 0;
}

// Bytes about to be cut away, added to the end of `path` + ".bak"; 0 or a code.
int keepCutBytes(const machine::fs::path& path, const std::string& bytes) {
    const machine::fs::path backup = path.string() + ".bak";
    const int fd = ::open(backup.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) return machine::codeOfErrno(errno);
    std::size_t written = 0;
    int code = machine::writeRest(fd, bytes, written);
    if (code == 0 && fsync(fd) != 0) code = machine::codeOfErrno(errno);
    if (::close(fd) != 0 && code == 0) code = machine::codeOfErrno(errno);
    return code;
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
        const Resolved r = resolveFor(path, FaultPoint::openOutput);
        if (r.code) return r.code;
        const int fd = ::open(r.path.c_str(), O_RDWR | O_CREAT, 0644);
        if (fd < 0) return codeOfErrno(errno);
        std::string content;
        int code = readWhole(r.path, content);
        const std::size_t keep = code == 0 ? completeLength(content, ends) : 0;
        if (code == 0 && !beginsAsLog(content, keep, header))
            code = failure(badFileMode, "not a log of this kind");
        if (code == 0 && keep < content.size()) code = keepCutBytes(r.path, content.substr(keep));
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
