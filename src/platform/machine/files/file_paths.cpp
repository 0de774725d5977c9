// Where the game's paths are on this machine: a drive letter stands for a directory, names
// match in any letter case, and nothing in a path leads out of its drive.
#include <algorithm>
#include <cctype>
#include <optional>
#include <vector>

#include "platform/files.h"
#include "platform/machine/files/files.h"
#include "platform/machine/internal.h"
#include "platform/machine/text/shift_jis.h"

namespace machine {
namespace {

// Only the ASCII letters A to Z are folded, whatever the locale; other bytes stay as they are.
std::string lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// The entry of dir named `name`, matched without regard to letter case when the exact name is
// not there (the game's names come from a case-blind system).
std::optional<fs::path> findEntry(const fs::path& dir, const std::string& name) {
    std::error_code ec;
    // An exact match wins over names that differ in case, and saves reading the directory.
    if (fs::exists(dir / name, ec)) return dir / name;
    std::optional<std::string> found;
    // An unreadable directory simply has no entries to match.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string candidate = it->path().filename().string();
        // Where several entries differ only in case, the smallest in byte order is taken, so the
        // choice does not hang on the order in which the directory lists them: of "Call.QSO" and
        // "CALL.qso" it is "CALL.qso".
        if (lower(candidate) == lower(name) && (!found || candidate < *found)) found = candidate;
    }
    if (found) return dir / *found;
    return std::nullopt;
}

// A path without a drive prefix belongs to drive c.
char driveOf(const std::string& path) {
    if (path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0])))
        return static_cast<char>(std::tolower(static_cast<unsigned char>(path[0])));
    return 'c';
}

}  // namespace

fs::path driveDirectory(char drive) {
    const char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(drive)));
    return letter == 'c' ? config().dataDir : config().driveDir(letter);
}

Resolved resolve(const std::string& path) {
    Resolved r;
    r.drive = driveOf(path);
    const std::string rest = path.size() >= 2 && path[1] == ':' ? path.substr(2) : path;
    std::vector<std::string> parts;
    std::string part;
    // The backslash added at the end closes the last part through the same branch as the others:
    // "condex\condex.jan" gives "condex" and "condex.jan". Leading and doubled separators leave
    // empty parts, which are dropped.
    for (char c : rest + '\\') {
        if (c != '\\' && c != '/') {
            part += c;
            continue;
        }
        // Refused even where it would stay inside the drive, as in "a\..\b"; no part is ever taken
        // back.
        if (part == "..") return {pathNotFound, r.drive, {}};
        if (!part.empty() && part != ".") parts.push_back(part);
        part.clear();
    }
    // The drive prefix is already cut off, so a colon here is a stray one. A zero byte would end
    // the name early once it is passed on as a C string.
    for (const std::string& p : parts)
        if (p.find(':') != std::string::npos || p.find('\0') != std::string::npos)
            return {pathNotFound, r.drive, {}};
    // Paths such as "a:", "a:\" or "." name no file.
    if (parts.empty()) return {badFileName, r.drive, {}};

    fs::path dir = driveDirectory(r.drive);
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return {diskNotReady, r.drive, {}};
    // The directories on the way must exist; the last part is left out here because it may be a
    // file still to be created.
    for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
        const auto sub = findEntry(dir, parts[i]);
        if (!sub || !fs::is_directory(*sub, ec)) return {pathNotFound, r.drive, {}};
        dir = *sub;
    }
    // A last part that is not there keeps the spelling it was given and the code stays 0, so
    // success does not mean that the file exists.
    r.path = findEntry(dir, parts.back()).value_or(dir / parts.back());
    return r;
}

Resolved resolveFor(const std::string& path, FaultPoint at) {
    Resolved r = resolve(path);
    // The path's own error comes first, and a simulated fault is then not asked for, so a counted
    // one is not used up by a bad path.
    if (r.code == 0) r.code = simulatedFault(r.drive, at);
    return r;
}

}  // namespace machine

namespace platform {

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

// Only the last name takes the spelling found on disk; drive and directories stay as the caller
// wrote them. With CALL.QSO on disk, "a:\call.qso" becomes "a:\CALL.QSO".
std::string spelledPath(const std::string& path) {
    using namespace machine;
    const Resolved r = resolve(path);
    std::error_code ec;
    // The link itself is looked at, not its target, so a link that leads nowhere still counts as
    // an entry.
    if (r.code != 0 || fs::symlink_status(r.path, ec).type() == fs::file_type::not_found) return path;
    // Without a separator find_last_of gives npos, and npos + 1 wraps to 0, which leaves an empty
    // prefix.
    return path.substr(0, path.find_last_of("\\/:") + 1) + r.path.filename().string();
}

std::string driveDirectoryName(char letter) {
    return machine::shiftJisOf(machine::driveDirectory(letter).string());
}

}  // namespace platform
