#include "platform/serial/serial_key.h"

#include <fcntl.h>
#include <linux/serial.h>
#include <pthread.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "platform/machine/input/key_lines.h"
#include "platform/run.h"

namespace machine {
namespace {

struct LineBit {
    int line;
    int bit;
    const char* name;
};
constexpr LineBit statusLines[] = {{TIOCM_CTS, ctsLine, "CTS"},
                                   {TIOCM_DSR, dsrLine, "DSR"},
                                   {TIOCM_CD, dcdLine, "DCD"},
                                   {TIOCM_RI, riLine, "RI"}};
constexpr int watchedLines = TIOCM_CTS | TIOCM_DSR | TIOCM_CD | TIOCM_RI;

// The watcher's wait in the driver ends only when a line changes; this signal, whose handler
// does nothing, ends it when the key is closed.
constexpr int interruptSignal = SIGUSR1;

// However the watcher fares, the machine reads the port itself this often and records what it
// finds: a change the driver reported between two of the watcher's waits is late by no more.
constexpr double checkSeconds = 0.05;

int statusOf(int lines) {
    int status = idleKeyLines;
    for (const LineBit& l : statusLines)
        if (lines & l.line) status &= ~l.bit;
    return status;
}

void installInterruptHandler() {
    struct sigaction action {};
    action.sa_handler = [](int) {};
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no SA_RESTART: the wait returns EINTR
    sigaction(interruptSignal, &action, nullptr);
}

// Transitions the driver has counted on the watched lines; all zero where it counts none.
struct Counts {
    int cts = 0, dsr = 0, rng = 0, dcd = 0;
    bool operator==(const Counts&) const = default;
};

Counts countsOf(int fd) {
    serial_icounter_struct c{};
    if (ioctl(fd, TIOCGICOUNT, &c) != 0) return {};
    return {c.cts, c.dsr, c.rng, c.dcd};
}

}  // namespace

SerialKey::SerialKey(const std::string& device, std::function<double()> clock, std::function<void()> wake)
    : device_(device), clock_(std::move(clock)), wake_(std::move(wake)) {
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
    reported_ = idleStatus_;
    history_ = std::make_unique<LineHistory>(idleStatus_);
    if (const int ms = lineReportMilliseconds(device); ms > 1) {
        // Waiting on the lines, a change would be seen up to that late: the port is read on
        // every tick, as precisely as the driver can.
        const std::string name = std::filesystem::canonical(device).filename();
        std::fprintf(stderr,
                     "velk: %s reports its lines every %d ms, so the key is read on every tick (more "
                     "processor time); to let the game wait on the lines instead: "
                     "echo 1 | sudo tee /sys/class/tty/%s/device/latency_timer\n",
                     device.c_str(), ms, name.c_str());
        watched_ = false;
        return;
    }
    installInterruptHandler();
    watcher_ = std::thread([this] { watch(); });
}

SerialKey::~SerialKey() {
    if (!watcher_.joinable()) {
        ::close(fd_);
        return;
    }
    stopping_ = true;
    // The signal may come just before the watcher enters its wait: it is sent until it ends.
    while (!finished_) {
        pthread_kill(watcher_.native_handle(), interruptSignal);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    watcher_.join();
    ::close(fd_);
}

void SerialKey::fail(const std::string& reason) {
    if (fd_ >= 0) ::close(fd_);
    platform::fatal("cannot use the key's serial device " + device_ + ": " + reason);
}

// A port that stops answering (an adapter pulled out) reads as it did at start: key up.
int SerialKey::status() const {
    int lines = 0;
    if (ioctl(fd_, TIOCMGET, &lines) != 0) return idleStatus_;
    return statusOf(lines);
}

int SerialKey::statusAt(double t) {
    if (!watched_) {
        const int s = status();
        report(s, clock_());
        return s;
    }
    const double n = clock_();
    if (n - checkedAt_ >= checkSeconds) {
        checkedAt_ = n;
        const int s = status();
        report(s, n);
        history_->record(n, s);
    }
    return history_->statusAt(t);
}

void SerialKey::report(int status, double t) {
    std::lock_guard lock(reportMutex_);
    for (const LineBit& l : statusLines)
        if ((status ^ reported_) & l.bit)
            noteKeySourceChange({"serial " + device_, l.name, (status & l.bit) == 0, t});
    reported_ = status;
}

void SerialKey::watch() {
    // Signals for the program go to the other threads; this one takes only its interrupt.
    sigset_t only{};
    sigfillset(&only);
    sigdelset(&only, interruptSignal);
    pthread_sigmask(SIG_SETMASK, &only, nullptr);
    while (!stopping_) {
        const Counts before = countsOf(fd_);
        const int s = status();
        if (s != history_->latest()) {
            const double t = clock_();
            report(s, t);
            history_->record(t, s);
            wake_();
        }
        // A change while the status was read is read again before waiting.
        if (countsOf(fd_) != before) continue;
        if (ioctl(fd_, TIOCMIWAIT, watchedLines) != 0 && errno != EINTR) {
            // The driver cannot wait on its lines: the machine polls them instead.
            watched_ = false;
            wake_();
            break;
        }
    }
    finished_ = true;
}

int lineReportMilliseconds(const std::string& device, const std::filesystem::path& sysClassTty) {
    std::error_code ec;
    // The canonical path's last name has no "/" and is no "..": it names a folder of sysClassTty.
    const std::filesystem::path real = std::filesystem::canonical(device, ec);
    if (ec) return 0;
    std::ifstream in(sysClassTty / real.filename() / "device" / "latency_timer");
    int ms = 0;
    return in >> ms ? ms : 0;
}

WatchedPort watchedPort(const std::shared_ptr<SerialKey>& key) {
    return {[key](double t) { return key->statusAt(t); }, [key] { return key->watched(); }};
}

}  // namespace machine
