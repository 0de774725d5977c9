// Key-sampling ticks where the backend wakes as input arrives: the machine sleeps through
// several ticks and runs them back to back when it wakes, each standing for the time it was
// due. Input that arrived meanwhile is taken in at the first tick due after it, so the ticks
// read the key as ticks on time would have; only the wake-ups are fewer. The listening loop's
// sounds are waited for the same way.
#include <algorithm>
#include <limits>

#include "platform/machine/internal.h"
#include "platform/run.h"

namespace machine {
namespace {

// How late a tick may run while nothing arrives: the screen and the timer lag by no more.
constexpr double lateTickSeconds = 0.010;
// A tick later than this was held up by something else (a handler, a stalled machine): a
// new schedule starts from now, as with ticks on time.
constexpr double catchUpSeconds = 0.025;
constexpr double never = std::numeric_limits<double>::infinity();

struct LateTicks {
    double due = -1;            // [machine seconds] when the last tick was due to end
    double inputSince = never;  // [machine seconds] input has been waiting since then
    bool holding = false;       // a late tick or sound runs: input that came after heldAt waits
    double heldAt = -1;         // [machine seconds] the time readings stand for, or -1: now
    bool soundHeld = false;     // held by a late sound: readings stand for heldAt until a wait
};

LateTicks& lateTicks() {
    static LateTicks l;
    return l;
}

bool lateTicksPossible() { return backend().wakesOnInput() && portWakesOnChange(); }

}  // namespace

void resetLateTicks() { lateTicks() = LateTicks{}; }

double readingTime() { return lateTicks().heldAt >= 0 ? lateTicks().heldAt : now(); }

bool holdingInput() { return lateTicks().holding; }

void releaseInput() {
    lateTicks().holding = false;
    lateTicks().heldAt = -1;
    lateTicks().soundHeld = false;
    lateTicks().inputSince = never;
}

// After a late sound the loop that waited on it reads the key as it was when the sound was
// due until its next wait; after a late tick, as it is.
void endLateTick() {
    lateTicks().holding = false;
    if (!lateTicks().soundHeld) lateTicks().heldAt = -1;
}

void waitForSound(double t) {
    LateTicks& l = lateTicks();
    if (!lateTicksPossible()) {
        waitUntil(t);
        return;
    }
    l.holding = false;
    l.heldAt = -1;
    l.soundHeld = false;
    for (;;) {
        if (t >= l.inputSince) {
            // Input arrived before the sound was due: it is taken in before what follows.
            if (now() >= t) backend().waitUntil(now());
            waitUntil(t);
            return;
        }
        if (now() >= t) {
            l.holding = true;
            l.heldAt = t;
            l.soundHeld = true;
            stepBoundary();
            return;
        }
        if (waitForInput(t + lateSoundSeconds)) l.inputSince = std::min(l.inputSince, now());
    }
}

}  // namespace machine

namespace platform {

void keySamplingLoop(long passes) {
    machine::LateTicks& l = machine::lateTicks();
    l.holding = false;
    l.heldAt = -1;
    l.soundHeld = false;
    if (!machine::lateTicksPossible()) {
        l.due = -1;
        countedLoop(passes);
        return;
    }
    const double n = machine::now();
    const double from = l.due >= 0 && n - l.due < machine::catchUpSeconds ? l.due : n;
    l.due = from + platform::keySamplingTickSeconds(passes);
    for (;;) {
        if (l.due >= l.inputSince) {
            // Input arrived before this tick was due: it is taken in before the key is read.
            if (machine::now() >= l.due) machine::backend().waitUntil(machine::now());
            machine::waitUntil(l.due);
            return;
        }
        if (machine::now() >= l.due) {
            l.holding = true;
            l.heldAt = l.due;
            machine::stepBoundary();
            return;
        }
        // The keyer's elements end on its own clock, not at an input: the tick that sees the
        // change runs when it is due, so that the side tone keeps the element's length.
        const double wake =
            std::min(l.due + machine::lateTickSeconds, std::max(l.due, machine::keyerNextChange()));
        if (machine::waitForInput(wake)) l.inputSince = std::min(l.inputSince, machine::now());
    }
}

}  // namespace platform
