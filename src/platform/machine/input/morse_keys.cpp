// The keyboard's keys that are the Morse key, as the settings choose them: whichever backend
// reads the keyboard, a key plays one part, and a key that keys acts as nothing else.
#include <algorithm>
#include <set>
#include <utility>

#include "platform/machine/internal.h"

namespace machine {
namespace {

struct HeldKeys {
    std::set<int> straight, dit, dah;  // [USB usage] the Morse keys held down
    std::set<int> scanned;             // [scan code] keypad 0 and Down held as straight keys
};

HeldKeys& held() {
    static HeldKeys h;
    return h;
}

bool holds(const std::vector<int>& keys, int usage) {
    return std::find(keys.begin(), keys.end(), usage) != keys.end();
}

// Keypad 0 and Down key by their scan codes, as the game has always read them.
int scanOf(int usage) {
    if (usage == usageKeypad0) return scanInsert;
    if (usage == usageDown) return scanDown;
    return 0;
}

// The keys of one part: true when the first went down or the last came up.
bool change(std::set<int>& keys, int usage, bool down) {
    const bool before = !keys.empty();
    if (down)
        keys.insert(usage);
    else
        keys.erase(usage);
    return before != !keys.empty();
}

}  // namespace

void resetMorseKeys() { held() = HeldKeys{}; }

KeyRole keyRole(int usage) {
    const MorseKeys& keys = keyerSettings().keys;
    if (holds(keys.straight, usage)) return KeyRole::straight;
    if (holds(keys.dit, usage)) return KeyRole::dit;
    if (holds(keys.dah, usage)) return KeyRole::dah;
    return KeyRole::none;
}

bool passMorseKey(int usage, bool down, bool repeat, double at) {
    const KeyRole role = keyRole(usage);
    if (role == KeyRole::none) return false;
    HeldKeys& h = held();
    const int scan = role == KeyRole::straight ? scanOf(usage) : 0;
    if (scan != 0) {
        change(h.scanned, scan, down);
        if (down)
            pressExtended(scan);
        else
            releaseExtended(scan);
    }
    if (repeat) return true;
    if (const auto key = keyOfUsage(usage)) noteKeySourceChange({"keyboard", key->name, down, at});
    if (scan != 0) return true;
    switch (role) {
    case KeyRole::straight:
        if (change(h.straight, usage, down)) setKeyLine(KeyLine::straightKeys, down);
        break;
    case KeyRole::dit:
        if (change(h.dit, usage, down)) setPaddle(PaddleSource::keyboard, wiredPaddle(Paddle::dit), down, at);
        break;
    case KeyRole::dah:
        if (change(h.dah, usage, down)) setPaddle(PaddleSource::keyboard, wiredPaddle(Paddle::dah), down, at);
        break;
    case KeyRole::none: break;
    }
    return true;
}

void releaseMorseKeys() {
    const HeldKeys h = std::exchange(held(), HeldKeys{});
    for (const int scan : h.scanned) releaseExtended(scan);
    if (!h.straight.empty()) setKeyLine(KeyLine::straightKeys, false);
    if (!h.dit.empty()) setPaddle(PaddleSource::keyboard, wiredPaddle(Paddle::dit), false, now());
    if (!h.dah.empty()) setPaddle(PaddleSource::keyboard, wiredPaddle(Paddle::dah), false, now());
}

}  // namespace machine
