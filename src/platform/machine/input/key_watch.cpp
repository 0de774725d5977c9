// Keying watched while a station sends (break-in): every wait of the machine notes the key's
// changes at the time it took them in, so keying begun during a transmission is measured
// from its first press however long the transmission's tones hold the game, and the side
// tone follows them from that press on.
#include <vector>

#include "platform/input.h"
#include "platform/machine/internal.h"
#include "platform/machine/sound/sound.h"

namespace machine {
namespace {

struct KeyWatch {
    bool on = false;
    int idleStatus = 0;
    bool down = false;
    std::vector<double> changes;  // [machine seconds] of each change, the first a key-down
};

KeyWatch& keyWatch() {
    static KeyWatch w;
    return w;
}

}  // namespace

void resetKeyWatch() { keyWatch() = KeyWatch{}; }

void noteKeyWatch(double t) {
    KeyWatch& w = keyWatch();
    if (!w.on) return;
    if (const bool down = platform::keyIsDown(w.idleStatus); down != w.down) {
        w.down = down;
        w.changes.push_back(t);
        setSideToneAt(down, t);
    }
}

}  // namespace machine

namespace platform {

void watchKeying(int keyIdleStatus) {
    machine::KeyWatch& w = machine::keyWatch();
    w = {};
    w.on = true;
    w.idleStatus = keyIdleStatus;
}

bool keyingSeen() { return !machine::keyWatch().changes.empty(); }

std::vector<double> endKeyingWatch() {
    machine::KeyWatch& w = machine::keyWatch();
    std::vector<double> runs;
    for (std::size_t i = 1; i < w.changes.size(); ++i) runs.push_back(w.changes[i] - w.changes[i - 1]);
    if (!w.changes.empty()) runs.push_back(machine::now() - w.changes.back());
    w = {};
    return runs;
}

}  // namespace platform
