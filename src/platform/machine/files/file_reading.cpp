// Input files: a file read whole when it is opened, then taken item by item, text or number,
// as the game's data files are laid out.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <string_view>

#include "platform/files.h"
#include "platform/machine/files/files.h"
#include "platform/text.h"

namespace machine {
namespace {

constexpr char endOfFileMark = 0x1a;
// Far above any file the game reads (the largest holds a few tens of kilobytes), and small
// enough that a device or a runaway file in a data file's place cannot exhaust memory.
constexpr std::size_t fileSizeLimit = 16 << 20;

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
    f.lineEnded = atEnd(f) || f.content[f.pos] != ',';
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

}  // namespace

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

}  // namespace machine

namespace platform {

bool openInput(const std::string& path) {
    using namespace machine;
    closeBeforeOpening();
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

bool itemEndedLine() {
    using namespace machine;
    return !isOpenFor(Mode::input) || files().file.lineEnded;
}

bool atEndOfFile() {
    using namespace machine;
    return !isOpenFor(Mode::input) || atEnd(files().file);
}

}  // namespace platform
