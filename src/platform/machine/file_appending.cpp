// Records added to the end of a log file, each there whole or not at all, and the end a crash
// cut short mended first.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <string>
#include <vector>

#include "platform/machine/files.h"

namespace platform {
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
