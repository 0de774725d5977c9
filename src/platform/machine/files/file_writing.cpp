// Output files: written to a temporary beside the file, which replaces the file only once it
// is complete and synced; copies, rescue files for lines that could not be saved, and the
// temporaries that saves cut short left behind.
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
#include <vector>

#include "platform/files.h"
#include "platform/machine/files/files.h"
#include "platform/machine/internal.h"
#include "platform/text.h"

namespace machine {

void discardOutput(OpenFile& f) {
    if (f.fd >= 0) ::close(f.fd);
    f.fd = -1;
    std::error_code ec;
    // After a successful close the temporary's name is already empty, and nothing is removed.
    if (!f.temporary.empty()) fs::remove(f.temporary, ec);
    f = OpenFile{};
}

void closeBeforeOpening() { (void)platform::close(); }

// A rename is sure to outlast a crash only once its directory is synced. Failures are passed over,
// since the file is in place by then.
void syncDirectory(const fs::path& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    fsync(fd);
    ::close(fd);
}

// The count lives with the caller, so a second call goes on where the first stopped: if 4 of 10
// bytes went out before an error, the retry sends the other 6.
int writeRest(int fd, const std::string& bytes, std::size_t& written) {
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return systemFailure(errno);
        written += static_cast<std::size_t>(n);
    }
    return 0;
}

namespace {

// A file being written is "." + its name + "." + six characters that mkstemp picks, next to
// the file it is to replace.
constexpr std::size_t temporaryTagLength = 6;

// CALL.QSO gives ".CALL.QSO.XXXXXX", whose six X mkstemp replaces. It stays in the target's
// directory because rename replaces a file atomically only within one file system.
std::string temporaryPattern(const fs::path& target) {
    return (target.parent_path() /
            ("." + target.filename().string() + "." + std::string(temporaryTagLength, 'X')))
        .string();
}

bool isTemporaryName(const std::string& name) {
    // The shortest such name has a dot, one character, a dot and the six of the tag: 9 characters.
    if (name.size() < temporaryTagLength + 3 || name[0] != '.') return false;
    // For ".CALL.QSO.a1B2c3", 16 characters long, this is 16 - 6 - 1 = 9, the dot before the tag.
    const std::size_t dot = name.size() - temporaryTagLength - 1;
    if (name[dot] != '.') return false;
    return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(dot) + 1, name.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

// Items are joined with nothing between them, so commas and quotes have to come as items of their
// own.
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

bool writeToOutput(const std::string& bytes) {
    // Kept outside the operation, so that a retry does not write again what has already gone out.
    std::size_t written = 0;
    if (isOpenFor(Mode::output)) files().file.busy = true;
    const bool done = attempt(currentName(), [&] {
        if (!isOpenFor(Mode::output)) return badFileNumber;
        OpenFile& f = files().file;
        if (const int code = simulatedFault(f.drive, FaultPoint::write)) return code;
        return writeRest(f.fd, bytes, written);
    });
    // Asked again because a handler may have closed the file during the attempt.
    if (isOpenFor(Mode::output)) {
        OpenFile& f = files().file;
        f.busy = false;
        // The content gains only bytes that were written in full; rewriteTemporary relies on it to
        // build the temporary anew. A write given up leaves a gap, and close then discards the
        // output.
        if (done)
            f.content += bytes;
        else
            f.incomplete = true;
    }
    return done;
}

// The temporary again from its first byte, from what was written to it.
int rewriteTemporary(OpenFile& f) {
    // After a failed close there is no descriptor left, so the temporary is opened again by name.
    // With one still open the offset must go back too: ftruncate leaves it where it was, and the
    // next write would leave a hole of zeros before it.
    if (f.fd < 0) {
        f.fd = ::open(f.temporary.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
        if (f.fd < 0) return systemFailure(errno);
    } else if (ftruncate(f.fd, 0) != 0 || lseek(f.fd, 0, SEEK_SET) < 0) {
        return systemFailure(errno);
    }
    std::size_t written = 0;
    return writeRest(f.fd, f.content, written);
}

}  // namespace

// Writes a whole file outside the game's drives, replacing it atomically; 0 or an errno.
int replaceHostFile(const fs::path& target, const std::string& bytes) {
    std::string pattern = temporaryPattern(target);
    const int fd = mkstemp(pattern.data());
    if (fd < 0) return errno;
    // mkstemp creates the file readable by its owner alone; the finished file should be readable
    // by others as well.
    fchmod(fd, 0644);
    std::size_t written = 0;
    // Synced before the rename, so that the target's name does not come to stand for bytes that
    // have not reached the disk.
    int error = writeRest(fd, bytes, written) != 0 || fsync(fd) != 0 ? errno : 0;
    // The descriptor is closed in either case, but an earlier error is the one reported.
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error == 0 && std::rename(pattern.c_str(), target.c_str()) != 0) error = errno;
    // On failure the target is left as it was and the temporary goes. A target without a directory
    // part lies in the current directory, hence the ".".
    if (error != 0)
        ::unlink(pattern.c_str());
    else
        syncDirectory(target.parent_path().empty() ? fs::path(".") : target.parent_path());
    return error;
}

void removeLeftoverTemporaries(const fs::path& dir, double minimumAgeSeconds) {
    std::error_code ec;
    const auto now = fs::file_time_type::clock::now();
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // Separate from ec, so that trouble with one entry does not end the scan.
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

bool openOutput(const std::string& path) {
    using namespace machine;
    closeBeforeOpening();
    // Cleared after the previous file is closed, so that a failure from that close is not given as
    // the reason when lines of this file are rescued.
    files().lastFailure.clear();
    return attempt(path, [&] {
        const Resolved r = resolveFor(path, FaultPoint::openOutput);
        if (r.code) return r.code;
        std::string pattern = temporaryPattern(r.path);
        // The temporary is made at opening, so a directory that cannot take it fails here, before
        // a line is written. The target stays untouched until close.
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
        // Stored only when everything has succeeded; a failed attempt leaves no half-open file,
        // and a retry starts with a new temporary.
        files().file = std::move(f);
        return 0;
    });
}

bool writeLine(const std::vector<Item>& items) { return machine::writeToOutput(machine::lineText(items)); }

// Puts a finished output in place of its target. True also when an input or no file was open;
// false when the output was discarded and the old file remains.
bool close() {
    using namespace machine;
    OpenFile& f = files().file;
    if (f.mode == Mode::input) f = OpenFile{};
    if (f.mode != Mode::output) return true;
    // Busy here means that this call comes from a handler inside a write or another close.
    if (f.incomplete || f.busy) {
        discardOutput(f);
        return false;
    }
    f.busy = true;
    // The operation may run several times, so its steps record how far they came: rewrite asks for
    // the bytes again, and fd = -1 says that syncing and closing are done.
    const bool done = attempt(f.name, [&] {
        // A handler may have closed the file and opened another meanwhile.
        if (!isOpenFor(Mode::output) || !f.busy) return badFileNumber;
        if (f.rewrite) {
            if (const int code = rewriteTemporary(f)) return code;
            f.rewrite = false;
        }
        if (f.fd >= 0) {
            if (fsync(f.fd) != 0) {
                // A later fsync may report success although the data of the failed one is gone, so
                // syncing again would not be enough.
                f.rewrite = true;
                return systemFailure(errno);
            }
            if (::close(f.fd) != 0) {
                // The descriptor counts as closed even after an error; closing it again could hit
                // another file that was given the same number. The retry opens the temporary by
                // name.
                f.fd = -1;
                f.rewrite = true;
                return systemFailure(errno);
            }
            f.fd = -1;
        }
        // A failure from here on leaves the temporary synced and closed, so a retry goes straight
        // to this step and the rename.
        if (const int code = simulatedFault(f.drive, FaultPoint::close)) return code;
        if (std::rename(f.temporary.c_str(), f.target.c_str()) != 0) return systemFailure(errno);
        f.temporary.clear();
        syncDirectory(f.target.parent_path());
        return 0;
    });
    // After success this only resets the state; after a failure it also removes the temporary.
    discardOutput(f);
    return done;
}

bool copyFile(const std::string& from, const std::string& to) {
    using namespace machine;
    closeBeforeOpening();
    std::string bytes;
    // readWhole empties its buffer before it reads, so a retry does not add to bytes from an
    // earlier attempt.
    const bool read = attempt(from, [&] {
        const Resolved r = resolveFor(from, FaultPoint::openInput);
        if (r.code) return r.code;
        return readWhole(r.path, bytes);
    });
    // The output is opened only after the source has been read, so an unreadable source leaves the
    // destination as it was.
    if (!read || !openOutput(to)) return false;
    // The result is not needed here: a write given up on the open file marks it incomplete, and
    // close then returns false.
    writeToOutput(bytes);
    return close();
}

bool moveAside(const std::string& path, std::string& movedTo) {
    using namespace machine;
    closeBeforeOpening();
    return attempt(path, [&] {
        const Resolved r = resolveFor(path, FaultPoint::openOutput);
        if (r.code) return r.code;
        std::error_code ec;
        // Tries ".bak", then ".bak2" up to ".bak999", and takes the first free name.
        for (int n = 1; n < 1000; ++n) {
            const std::string end = n == 1 ? ".bak" : ".bak" + std::to_string(n);
            const fs::path to = r.path.string() + end;
            // A link that leads nowhere counts as taken too, since the rename would replace it.
            if (fs::symlink_status(to, ec).type() != fs::file_type::not_found) continue;
            // Worked out before the rename, while the file can still be found under its old name.
            const std::string spelt = spelledPath(path) + end;
            if (std::rename(r.path.c_str(), to.c_str()) != 0) return systemFailure(errno);
            syncDirectory(r.path.parent_path());
            movedTo = spelt;
            return 0;
        }
        return failure(accessError, "every name for the copy is taken");
    });
}

// Keeps the lines in the first place that takes them: the data directory, TMPDIR, then /tmp. The
// outcome goes to standard error, with the reason of each failed place if none did.
void rescueLines(const std::string& file, const std::vector<std::vector<Item>>& lines) {
    using namespace machine;
    files().rescued = true;
    std::string bytes;
    for (const std::vector<Item>& line : lines) bytes += lineText(line);
    // "a:\CALL.QSO" gives "CALL.QSO.rescue"; a name without a separator is used whole, as npos + 1
    // is 0.
    const std::string name = file.substr(file.find_last_of("\\:/") + 1) + ".rescue";
    // A TMPDIR that is not there (or cannot take the file) still leaves /tmp.
    std::vector<fs::path> places = {config().dataDir};
    // A TMPDIR that is /tmp itself is left out, so that the same place is not tried twice.
    if (const char* tmp = std::getenv("TMPDIR"); tmp && *tmp && fs::path(tmp) != "/tmp")
        places.emplace_back(tmp);
    places.emplace_back("/tmp");
    const std::string why = files().lastFailure.empty() ? "" : " (" + files().lastFailure + ")";
    std::string failures;
    for (const fs::path& place : places) {
        const fs::path target = place / name;
        const int error = replaceHostFile(target, bytes);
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

}  // namespace platform
