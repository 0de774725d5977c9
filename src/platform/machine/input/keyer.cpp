// Paddles and the iambic keyer: the dit and dah contacts of each source turned into the one
// key line that the game samples. In straight mode either paddle of a source is that
// source's straight key and the keyer is not involved.
//
// The keyer is driven by the times of the paddle changes, not by the samples: between two
// changes the paddles stand still, so its elements are as long as its speed says however
// often the line is read.
#include <algorithm>
#include <array>
#include <limits>
#include <optional>

#include "platform/input.h"
#include "platform/machine/input/key_lines.h"
#include "platform/machine/internal.h"

namespace machine {
namespace {

constexpr int sourceCount = 3;

struct Keyer {
    KeyerSettings settings;
    std::array<std::array<bool, 2>, sourceCount> held{};  // [source][paddle]
    std::array<bool, 2> memory{};                         // [paddle]
    bool busy = false;                                    // an element or the space after it is being sent
    Paddle element = Paddle::dit;
    double markEnd = 0;   // [machine seconds] the key line opens
    double spaceEnd = 0;  // [machine seconds] the next element may start
    double clock = 0;     // [machine seconds] the time the keyer has been brought to
};

Keyer& keyer() {
    static Keyer k;
    return k;
}

int index(Paddle p) { return p == Paddle::dit ? 0 : 1; }
Paddle other(Paddle p) { return p == Paddle::dit ? Paddle::dah : Paddle::dit; }

bool heldAnywhere(Paddle p) {
    return std::any_of(keyer().held.begin(), keyer().held.end(), [p](const auto& h) { return h[index(p)]; });
}

double dotSeconds() { return platform::dotSeconds(keyer().settings.wpm); }

void startElement(Paddle p, double at) {
    Keyer& k = keyer();
    k.busy = true;
    k.element = p;
    k.markEnd = at + dotSeconds() * (p == Paddle::dah ? 3 : 1);
    k.spaceEnd = k.markEnd + dotSeconds();
    k.memory[index(p)] = false;
    // Mode B remembers a squeeze: the other paddle held as an element starts earns its element
    // even when both are let go before this one ends.
    if (k.settings.mode == KeyMode::iambicB && heldAnywhere(other(p))) k.memory[index(other(p))] = true;
}

// At the end of each space the keyer picks the next element: the other paddle first, so
// that a squeeze alternates, then the same paddle again, else it falls silent.
void advanceTo(double t) {
    Keyer& k = keyer();
    k.clock = std::max(k.clock, t);
    while (k.busy && k.spaceEnd <= k.clock) {
        const double at = k.spaceEnd;
        const Paddle next = other(k.element);
        if (k.memory[index(next)] || heldAnywhere(next))
            startElement(next, at);
        else if (k.memory[index(k.element)] || heldAnywhere(k.element))
            startElement(k.element, at);
        else
            k.busy = false;
    }
}

void straightLine(PaddleSource source) {
    const auto& h = keyer().held[static_cast<int>(source)];
    const bool down = h[0] || h[1];
    if (source == PaddleSource::keyboard) setKeyLine(KeyLine::keyboard, down);
    if (source == PaddleSource::script) setKeyLine(KeyLine::script, down);
}

}  // namespace

void resetKeyer() { keyer() = Keyer{}; }

void setKeyerSettings(const KeyerSettings& settings) {
    keyer().settings = settings;
    keyer().settings.wpm = std::clamp(settings.wpm, keyerLowestWpm, keyerHighestWpm);
}

const KeyerSettings& keyerSettings() { return keyer().settings; }

void stepKeyerSpeed(double step) {
    KeyerSettings changed = keyer().settings;
    changed.wpm += step;
    setKeyerSettings(changed);
}

Paddle wiredPaddle(Paddle wiredAs) { return keyer().settings.paddleSwap ? other(wiredAs) : wiredAs; }

void setPaddle(PaddleSource source, Paddle paddle, bool down, double at) {
    Keyer& k = keyer();
    bool& held = k.held[static_cast<int>(source)][index(paddle)];
    if (k.settings.mode == KeyMode::straight) {
        held = down;
        straightLine(source);
        return;
    }
    advanceTo(at);
    const bool pressed = down && !heldAnywhere(paddle);
    held = down;
    if (!pressed) return;
    if (k.busy)
        k.memory[index(paddle)] = true;
    else
        startElement(paddle, k.clock);
}

void followSerialPaddles(int portStatus, double t) {
    setPaddle(PaddleSource::serial, wiredPaddle(Paddle::dit), (portStatus & dsrLine) == 0, t);
    setPaddle(PaddleSource::serial, wiredPaddle(Paddle::dah), (portStatus & ctsLine) == 0, t);
}

double keyerNextChange() {
    const Keyer& k = keyer();
    if (k.settings.mode == KeyMode::straight || !k.busy) return std::numeric_limits<double>::infinity();
    return k.clock < k.markEnd ? k.markEnd : k.spaceEnd;
}

bool keyerKeyDown(double t) {
    if (keyer().settings.mode == KeyMode::straight) return false;
    advanceTo(t);
    return keyer().busy && keyer().clock < keyer().markEnd;
}

}  // namespace machine

namespace platform {

std::optional<double> keyerDotSeconds() {
    if (machine::keyerSettings().mode == machine::KeyMode::straight) return std::nullopt;
    return machine::dotSeconds();
}

}  // namespace platform
