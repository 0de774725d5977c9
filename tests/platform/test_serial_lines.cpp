// The serial key's lines: their status through time, as the watcher records it and late
// ticks read it, and how often an adapter reports them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/machine/input/key_lines.h"
#include "platform/serial/line_history.h"
#include "platform/serial/serial_key.h"

namespace {

constexpr int up = machine::idleKeyLines;
constexpr int down = machine::idleKeyLines & ~machine::dsrLine;

TEST(LineHistory, ReadsTheStatusAtEachTimeAndForgetsOnlyWhatIsLongPast) {
    machine::LineHistory h(up);
    h.record(1.0, down);
    h.record(1.0, down);  // no change: nothing kept
    h.record(1.06, up);
    h.record(1.2, down);
    const struct {
        double t;
        int status;
    } cases[] = {{0.5, up}, {0.9999, up}, {1.0, down}, {1.05, down}, {1.06, up}, {1.1, up}, {5, down}};
    for (const auto& c : cases) EXPECT_EQ(h.statusAt(c.t), c.status) << c.t;
    EXPECT_EQ(h.latest(), down);
    // Asked at 5 s, everything before 4 s is folded into the status before: still right.
    EXPECT_EQ(h.statusAt(4.5), down);
}

TEST(LineHistory, KeepsItsOrderWhenTheThreadsClocksCrossAndStaysBounded) {
    machine::LineHistory h(up);
    h.record(2.0, down);
    h.record(1.999, up);  // read a moment before by the other thread
    EXPECT_EQ(h.statusAt(1.9995), up);
    EXPECT_EQ(h.statusAt(2.0), up);
    // A bouncing contact: only the newest changes are kept, and they read right.
    for (int i = 0; i < 10000; ++i) h.record(3 + i * 1e-5, i % 2 == 0 ? down : up);
    EXPECT_EQ(h.statusAt(3 + 9998 * 1e-5), down);
    EXPECT_EQ(h.statusAt(3 + 9999 * 1e-5), up);
}

TEST(LineReports, AreTheLatencyTimerOfTheDeviceTheNameResolvesTo) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(::testing::TempDir()) / "velk-line-reports";
    fs::remove_all(dir);
    fs::create_directories(dir / "dev");
    fs::create_directories(dir / "sys" / "ttyUSB3" / "device");
    std::ofstream(dir / "dev" / "ttyUSB3") << "";
    std::ofstream(dir / "dev" / "ttyACM0") << "";
    std::ofstream(dir / "sys" / "ttyUSB3" / "device" / "latency_timer") << "16\n";
    fs::create_symlink(dir / "dev" / "ttyUSB3", dir / "dev" / "my-key");
    const struct {
        fs::path device;
        int ms;
    } cases[] = {
        {dir / "dev" / "ttyUSB3", 16},
        {dir / "dev" / "my-key", 16},  // a udev link names the adapter it points to
        {dir / "dev" / "ttyACM0", 0},  // a driver without a latency timer
        {dir / "dev" / "missing", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(machine::lineReportMilliseconds(c.device, dir / "sys"), c.ms) << c.device;
    fs::remove_all(dir);
}

}  // namespace
