#include "platform/serial/serial_key.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>

#include "platform/platform.h"

namespace machine {
namespace {

struct LineBit {
    int line;
    int bit;
};
constexpr LineBit statusLines[] = {{TIOCM_CTS, 0x10}, {TIOCM_DSR, 0x20}, {TIOCM_CD, 0x08}, {TIOCM_RI, 0x04}};

int statusOf(int lines) {
    int status = 0xff;
    for (const LineBit& l : statusLines)
        if (lines & l.line) status &= ~l.bit;
    return status;
}

class SerialPort {
public:
    explicit SerialPort(const std::string& device) : device_(device) {
        // No controlling terminal, and no wait for a carrier on open.
        fd_ = ::open(device.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK);
        if (fd_ < 0) fail(std::strerror(errno));
        termios settings{};
        if (tcgetattr(fd_, &settings) != 0) fail("not a serial port");
        cfmakeraw(&settings);
        settings.c_cflag |= CLOCAL | CREAD;
        if (tcsetattr(fd_, TCSANOW, &settings) != 0) fail(std::strerror(errno));
        // The key is powered from the output lines.
        int outputs = TIOCM_DTR | TIOCM_RTS;
        if (ioctl(fd_, TIOCMBIS, &outputs) != 0) fail(std::string("no modem lines: ") + std::strerror(errno));
        int lines = 0;
        if (ioctl(fd_, TIOCMGET, &lines) != 0) fail(std::string("no modem lines: ") + std::strerror(errno));
        idleStatus_ = statusOf(lines);
    }
    ~SerialPort() { ::close(fd_); }
    SerialPort(const SerialPort&) = delete;
    SerialPort& operator=(const SerialPort&) = delete;

    // A port that stops answering (an adapter pulled out) reads as it did at start: key up.
    int status() const {
        int lines = 0;
        if (ioctl(fd_, TIOCMGET, &lines) != 0) return idleStatus_;
        return statusOf(lines);
    }

private:
    [[noreturn]] void fail(const std::string& reason) {
        if (fd_ >= 0) ::close(fd_);
        platform::fatal("cannot use the key's serial device " + device_ + ": " + reason);
    }

    std::string device_;
    int fd_ = -1;
    int idleStatus_ = 0xff;
};

}  // namespace

std::function<int()> openSerialKey(const std::string& device) {
    auto port = std::make_shared<const SerialPort>(device);
    return [port] { return port->status(); };
}

}  // namespace machine
