// The keyboard buffer and the Morse key: what the keyboard controller and the printer port's
// status lines were to the original machine.
#include <algorithm>
#include <array>
#include <deque>

#include "platform/input.h"
#include "platform/machine/input/key_lines.h"
#include "platform/machine/internal.h"

namespace machine {
namespace {

// More than any line the game reads; beyond it keys are dropped, as a full buffer did.
constexpr std::size_t bufferCapacity = 256;
constexpr int breakCodeBit = 0x80;

struct Keyboard {
    std::deque<std::string> buffer;
    int lastScan = 0;
    std::array<bool, 3> linesDown{};
    // No `watched` is a polled reader.
    WatchedPort port;
    double lastReading = 0;  // [machine seconds] the time the key was last read for
    // The last press of a key line or keypad 0 as it came in, and when a reading of the
    // straight key last found it up and first found it down after that.
    double pressedAt = -1;  // [machine seconds]
    double lastUpAt = 0;    // [machine seconds]
    double downSince = 0;   // [machine seconds]
    bool readDown = false;
};

Keyboard& keyboard() {
    static Keyboard k;
    return k;
}

void buffer(std::string key) {
    if (keyboard().buffer.size() < bufferCapacity) keyboard().buffer.push_back(std::move(key));
}

}  // namespace

// The port reader belongs to the backend, which sets it before the machine starts and clears
// it when it goes; a restart keeps it.
void resetKeyboard() {
    WatchedPort port = std::move(keyboard().port);
    keyboard() = Keyboard{};
    keyboard().port = std::move(port);
}

void forgetTypeAhead() {
    if (!backend().dropsTypeAhead()) return;
    backend().waitUntil(now());
    keyboard().buffer.clear();
}

void pressCharacter(char c) {
    readOutKeyPressed();
    buffer(std::string(1, c));
}

void pressExtended(int scan) {
    readOutKeyPressed();
    if (takeReadOutKey(scan)) return;
    keyboard().lastScan = scan;
    if (scan == scanInsert || scan == scanDown) keyboard().pressedAt = now();
    if (!raiseKeyEvent(scan)) buffer(std::string(1, '\0') + static_cast<char>(scan));
}

void releaseExtended(int scan) { keyboard().lastScan = scan | breakCodeBit; }

double keyReadingTime() { return keyboard().lastReading; }

double keyDownSince() { return keyboard().downSince; }

void setKeyLine(KeyLine line, bool down) {
    keyboard().linesDown[static_cast<int>(line)] = down;
    if (down) keyboard().pressedAt = now();
    noteKeyForReadOut(keyboard().linesDown[0] || keyboard().linesDown[1]);
}

void setPortReader(std::function<int()> reader) {
    keyboard().port = {};
    if (reader) keyboard().port.statusAt = [reader = std::move(reader)](double) { return reader(); };
}

void setWatchedPort(WatchedPort port) { keyboard().port = std::move(port); }

bool portWakesOnChange() {
    const WatchedPort& p = keyboard().port;
    return !p.statusAt || (p.watched && p.watched());
}

}  // namespace machine

namespace platform {

std::string pollKey() {
    machine::chargePoll();
    auto& buffer = machine::keyboard().buffer;
    if (buffer.empty()) return "";
    std::string key = std::move(buffer.front());
    buffer.pop_front();
    return key;
}

void idleForKey(double seconds) {
    if (machine::idlesUntilTyped()) machine::sleepUntilTyped(machine::now() + seconds);
}

int readKeyPort() {
    machine::Keyboard& k = machine::keyboard();
    int status = machine::idlePortStatus;
    for (bool down : k.linesDown)
        if (down) status &= ~machine::printerKeyLine;
    const double t = machine::readingTime();
    k.lastReading = t;
    if (k.port.statusAt) {
        const int port = k.port.statusAt(t);
        if (machine::keyerSettings().mode == machine::KeyMode::straight) {
            status &= port;
        } else {
            machine::followSerialPaddles(port, t);
            // A straight key on the other lines (a MIDI adapter's note C) keys past the keyer.
            status &= port | machine::dsrLine | machine::ctsLine;
        }
    }
    if (machine::keyerKeyDown(t)) status &= ~machine::printerKeyLine;
    return status;
}

int readKeyboardScan() { return machine::keyboard().lastScan; }

bool keyIsDown(int keyIdleStatus) {
    const int scan = readKeyboardScan();
    const bool down = readKeyPort() != keyIdleStatus || scan == scanInsert || scan == scanDown;
    machine::Keyboard& k = machine::keyboard();
    // A press is dated from when it came in where that is known, else from the first
    // reading that found the key down: the side tone of an over's first element starts
    // there, though the listening loop reads the key less often than the key sampling.
    if (down && !k.readDown) k.downSince = k.pressedAt > k.lastUpAt ? k.pressedAt : k.lastReading;
    if (!down) k.lastUpAt = k.lastReading;
    k.readDown = down;
    machine::noteKeyForReadOut(down);
    return down;
}

double keyHeldSeconds() {
    const machine::Keyboard& k = machine::keyboard();
    return k.readDown ? std::max(0.0, k.lastReading - k.downSince) : 0;
}

}  // namespace platform
