// The lock a run holds on its data directory: the directory itself is locked, so no file is
// made for it and none is left behind by a crash.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/machine/machine.h"

namespace machine {
namespace {

// The process that holds a lock on the file of `st`, from the system's list of locks; 0 when
// it is not listed.
long lockHolder(const struct stat& st) {
    char device[64];
    std::snprintf(device, sizeof device, "%02x:%02x:%llu", major(st.st_dev), minor(st.st_dev),
                  static_cast<unsigned long long>(st.st_ino));
    std::ifstream locks("/proc/locks");
    for (std::string line; std::getline(locks, line);) {
        // "1: FLOCK  ADVISORY  WRITE 1234 08:01:5678 0 EOF"
        std::istringstream fields(line);
        std::string number, kind, advisory, mode, pid, file;
        if (!(fields >> number >> kind >> advisory >> mode >> pid >> file)) continue;
        if (kind == "FLOCK" && file == device) return std::atol(pid.c_str());
    }
    return 0;
}

}  // namespace

DirectoryLock::~DirectoryLock() {
    if (fd_ >= 0) ::close(fd_);
}

bool DirectoryLock::take(const std::filesystem::path& dir, long& holder) {
    holder = 0;
    if (fd_ >= 0) return true;
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return true;  // the game's own opening of its files tells what is wrong
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
        fd_ = fd;
        return true;
    }
    const bool held = errno == EWOULDBLOCK;
    struct stat st {};
    if (held && fstat(fd, &st) == 0) holder = lockHolder(st);
    ::close(fd);
    return !held;
}

}  // namespace machine
