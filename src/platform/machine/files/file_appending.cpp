// Records added to the end of a log file, each there whole or not at all, and the end a crash
// cut short mended first.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/machine/files/files.h"

namespace platform {
namespace {

// What is read of a log at a time: only its first block and as much of its end as holds the
// last end mark, so a log of any length costs the same to add to.
constexpr std::size_t blockLength = 64 * 1024;

std::string lowerCase(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// `length` bytes from `offset`, fewer at the end of the file; 0 or a code.
int readAt(int fd, off_t offset, std::size_t length, std::string& bytes) {
    bytes.assign(length, '\0');
    std::size_t got = 0;
    while (got < length) {
        const ssize_t n = ::pread(fd, bytes.data() + got, length - got, offset + static_cast<off_t>(got));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return machine::systemFailure(errno);
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    bytes.resize(got);
    return 0;
}

// Where the complete part of a log of `size` bytes ends: after the last end mark (in any
// letter case) and the line end behind it, LF or CRLF; 0 when there is none. Reads back from
// the end a block at a time until a mark is found.
int completeLength(int fd, off_t size, const std::vector<std::string>& ends, std::size_t& length) {
    length = 0;
    std::size_t longest = 1;
    for (const std::string& end : ends) longest = std::max(longest, end.size());
    std::string seam;  // the start of the block after this one, for a mark that runs across
    for (off_t to = size; to > 0 && length == 0;) {
        const off_t from = std::max<off_t>(0, to - static_cast<off_t>(blockLength));
        std::string block;
        if (const int code = readAt(fd, from, static_cast<std::size_t>(to - from), block)) return code;
        const std::string text = lowerCase(block) + seam;
        for (const std::string& end : ends) {
            const std::size_t at = text.rfind(lowerCase(end));
            if (at != std::string::npos)
                length = std::max(length, static_cast<std::size_t>(from) + at + end.size());
        }
        seam = text.substr(0, std::min(longest - 1, text.size()));
        to = from;
    }
    if (length == 0) return 0;
    std::string after;
    if (const int code = readAt(fd, static_cast<off_t>(length), 2, after)) return code;
    if (after == "\r\n")
        length += 2;
    else if (after.starts_with('\n'))
        ++length;
    return 0;
}

// A log begins with a tag, or with a header that holds an end mark, or is a start of our
// own header that a crash cut short; anything else is some other file. `head` is the start of
// a file of `size` bytes.
bool beginsAsLog(const std::string& head, off_t size, std::size_t complete, const std::string& header) {
    if (size == 0 || complete > 0) return true;
    const std::size_t first = head.find_first_not_of(" \t\r\n");
    if (first == std::string::npos || head[first] == '<') return true;
    return static_cast<std::size_t>(size) <= header.size() && header.compare(0, head.size(), head) == 0;
}

// The bytes from `keep` to the end of fd, about to be cut away, added to the end of `path` +
// ".bak"; 0 or a code.
int keepCutBytes(const machine::fs::path& path, int fd, std::size_t keep, off_t size) {
    const machine::fs::path backup = path.string() + ".bak";
    const int out = ::open(backup.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (out < 0) return machine::systemFailure(errno);
    int code = 0;
    for (off_t at = static_cast<off_t>(keep); code == 0 && at < size;) {
        std::string block;
        code = readAt(fd, at, std::min<std::size_t>(blockLength, static_cast<std::size_t>(size - at)), block);
        if (code == 0 && block.empty()) break;
        std::size_t written = 0;
        if (code == 0) code = machine::writeRest(out, block, written);
        at += static_cast<off_t>(block.size());
    }
    if (code == 0 && fsync(out) != 0) code = machine::systemFailure(errno);
    if (::close(out) != 0 && code == 0) code = machine::systemFailure(errno);
    return code;
}

// All of `bytes` at the end of fd (opened to append), or the file as long as it was.
int appendWhole(int fd, off_t size, const std::string& bytes) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int code = machine::systemFailure(errno);
            // Should even this fail, the next append cuts the piece away.
            [[maybe_unused]] const int undone = ftruncate(fd, size);
            return code;
        }
        written += static_cast<std::size_t>(n);
    }
    return fsync(fd) == 0 ? 0 : machine::systemFailure(errno);
}

// The append itself, on the open log; 0 or a code.
int appendTo(int fd, const machine::Resolved& r, const std::string& header, const std::string& record,
             const std::vector<std::string>& ends) {
    using namespace machine;
    struct stat st {};
    if (fstat(fd, &st) != 0) return systemFailure(errno);
    if (!S_ISREG(st.st_mode)) return failure(accessError, "not a regular file");
    std::string head;
    if (const int code = readAt(fd, 0, blockLength, head)) return code;
    std::size_t keep = 0;
    if (const int code = completeLength(fd, st.st_size, ends, keep)) return code;
    if (!beginsAsLog(head, st.st_size, keep, header)) return failure(badFileMode, "not a log of this kind");
    if (keep < static_cast<std::size_t>(st.st_size)) {
        if (const int code = keepCutBytes(r.path, fd, keep, st.st_size)) return code;
        if (ftruncate(fd, static_cast<off_t>(keep)) != 0) return systemFailure(errno);
    }
    if (const int code = simulatedFault(r.drive, FaultPoint::write)) return code;
    const int code = appendWhole(fd, static_cast<off_t>(keep), keep == 0 ? header + record : record);
    if (code == 0 && keep == 0) syncDirectory(r.path.parent_path());
    return code;
}

}  // namespace

bool appendRecord(const std::string& path, const std::string& header, const std::string& record,
                  const std::vector<std::string>& ends) {
    using namespace machine;
    closeBeforeOpening();
    return attempt(path, [&] {
        const Resolved r = resolveFor(path, FaultPoint::openOutput);
        if (r.code) return r.code;
        // Every write goes to the end, wherever another writer left it; opening does not wait.
        const int fd = ::open(r.path.c_str(), O_RDWR | O_CREAT | O_APPEND | O_NONBLOCK | O_CLOEXEC, 0644);
        if (fd < 0) return systemFailure(errno);
        int code = appendTo(fd, r, header, record, ends);
        if (::close(fd) != 0 && code == 0) code = systemFailure(errno);
        return code;
    });
}

}  // namespace platform
