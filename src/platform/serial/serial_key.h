// A straight key on a serial port's modem status lines, as on the common USB-serial adapters:
// the key joins an output line (DTR or RTS, held up here) to an input line (CTS, DSR, DCD, RI).
#pragma once

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "platform/machine/input/key_lines.h"
#include "platform/machine/machine.h"
#include "platform/serial/line_history.h"

namespace machine {

// The port's status is the byte of key_lines.h, a line's bit clear while the line is active.
// A watcher thread waits on the lines in the driver and records every change with its time,
// so that the machine need not poll the port on every key-sampling tick. The port is polled instead where the driver cannot wait on its
// lines or hears of their changes only every few milliseconds.
class SerialKey {
public:
    // clock: machine seconds now; wake: called from the watcher after each change. Throws
    // platform::FatalError naming the device and the reason when it cannot be opened or has
    // no modem lines.
    SerialKey(const std::string& device, std::function<double()> clock, std::function<void()> wake);
    ~SerialKey();
    SerialKey(const SerialKey&) = delete;
    SerialKey& operator=(const SerialKey&) = delete;

    // The status at machine time t (now or a little before).
    int statusAt(double t);
    // True while the watcher sees every change.
    bool watched() const { return watched_; }

private:
    [[noreturn]] void fail(const std::string& reason);
    int status() const;
    // Tells the key test of the lines that changed since the last status reported.
    void report(int status, double t);
    void watch();

    std::string device_;
    int fd_ = -1;
    int idleStatus_ = idleKeyLines;
    std::function<double()> clock_;
    std::function<void()> wake_;
    std::unique_ptr<LineHistory> history_;
    std::mutex reportMutex_;
    int reported_ = idleKeyLines;
    double checkedAt_ = 0;  // [machine seconds] the machine last read the port itself
    std::atomic<bool> watched_{true};
    std::atomic<bool> stopping_{false};
    std::atomic<bool> finished_{false};
    std::thread watcher_;
};

// How many milliseconds apart the adapter reports its lines to the driver, where the driver
// tells (an FTDI chip's latency timer), else 0. sysClassTty is /sys/class/tty but in tests.
int lineReportMilliseconds(const std::string& device,
                           const std::filesystem::path& sysClassTty = "/sys/class/tty");

// The key as the machine's port: SerialKey's status and whether it is watched.
WatchedPort watchedPort(const std::shared_ptr<SerialKey>& key);

}  // namespace machine
