// Function-key, cursor-key and timer events. An event is remembered only while it is live and
// runs at the next step boundary; a handler is never re-entered for its own event, while other
// events may run inside it.
#include <array>
#include <cstdint>
#include <limits>

#include "platform/input.h"
#include "platform/machine/internal.h"
#include "platform/run.h"

namespace machine {
namespace {

// The flags are independent: a handler can be set while its event is switched off, and an event
// can be pending again while its handler still runs.
struct EventSlot {
    platform::Handler handler;
    bool enabled = false;
    bool pending = false;
    bool running = false;
    std::uint64_t raisedAt = 0;  // order of raising, so events run in the order they came
};

using platform::GameKey;

// Slots 1..31 are the key events by their GameKey; the timer has a slot of its own.
constexpr int timerSlot = 32;

struct Events {
    // Slot 0 is not used, because 0 stands for a key without an event.
    std::array<EventSlot, timerSlot + 1> slots;
    std::function<void(GameKey)> switchedOffHandler;
    int switchedOffKey = 0;  // the last switched-off key pressed and not yet told, or 0
    bool tellingSwitchedOff = false;
    std::uint64_t raised = 0;
    double timerPeriod = 0;
    // On the clock of now(); set when the timer is enabled and again each time it fires.
    double timerDue = 0;
    platform::Handler closeHandler;
};

Events& events() {
    static Events e;
    return e;
}

// F12 lies outside the run from F1 to the cursor keys and is tested by itself.
bool isKeyEvent(int n) {
    return (n >= static_cast<int>(GameKey::f1) && n <= static_cast<int>(GameKey::cursorRight)) ||
           n == static_cast<int>(GameKey::f12);
}

// The check comes before the lookup because the key's value is the index into the slots.
EventSlot& keySlot(GameKey key) {
    const int n = static_cast<int>(key);
    if (!isKeyEvent(n)) platform::fatal("no function-key event " + std::to_string(n));
    return events().slots[n];
}

// The slot of the key's event, or 0 for a key without one.
int eventOfScan(int scan) {
    // Both sides number F1 to F10 in a row, so the distance from F1 carries over: scanF1 + 2 gives
    // f1 + 2.
    if (scan >= scanF1 && scan <= scanF10) return static_cast<int>(GameKey::f1) + scan - scanF1;
    switch (scan) {
    case scanUp: return static_cast<int>(GameKey::cursorUp);
    case scanLeft: return static_cast<int>(GameKey::cursorLeft);
    case scanRight: return static_cast<int>(GameKey::cursorRight);
    case scanF12: return static_cast<int>(GameKey::f12);
    default: return 0;
    }
}

void raise(EventSlot& slot) {
    // A second raise before the handler has run is dropped, and the event keeps its first place in
    // the order.
    if (slot.pending) return;
    slot.pending = true;
    slot.raisedAt = ++events().raised;
}

// Clears the mark however the scope is left, also by an exception; a mark left set would keep the
// event from running again.
struct RunningMark {
    EventSlot& slot;
    explicit RunningMark(EventSlot& s) : slot(s) { slot.running = true; }
    ~RunningMark() { slot.running = false; }
};

}  // namespace

void resetEvents() { events() = Events{}; }

// True when the press is held as an event, also if one was already pending. A key without a
// handler leaves no trace; one with a handler but switched off is noted for runPendingEvents to
// tell of, the latest such key replacing an earlier one.
bool raiseKeyEvent(int scan) {
    const int n = eventOfScan(scan);
    if (n == 0) return false;
    EventSlot& slot = events().slots[n];
    if (!slot.handler) return false;
    if (!slot.enabled) {
        events().switchedOffKey = n;
        return false;
    }
    raise(slot);
    return true;
}

bool keyEventPending(int scan) {
    const int n = eventOfScan(scan);
    return n != 0 && events().slots[n].pending;
}

void fireTimerIfDue(double t) {
    Events& e = events();
    EventSlot& timer = e.slots[timerSlot];
    if (!timer.enabled || !timer.handler || timer.running || timer.pending || t < e.timerDue) return;
    raise(timer);
    // Counted from the present time and not from the old due time, so missed periods are not made
    // up: with a period of 1, due at 10 and called at 10.7, it is next due at 11.7.
    e.timerDue = t + e.timerPeriod;
}

double timerDueAt() {
    const Events& e = events();
    const EventSlot& timer = e.slots[timerSlot];
    // The same conditions as in fireTimerIfDue; a timer that could not fire has no due time to
    // wait for.
    if (!timer.enabled || !timer.handler || timer.running || timer.pending)
        return std::numeric_limits<double>::infinity();
    return e.timerDue;
}

void runPendingEvents() {
    // The slots are searched anew after each handler, since it may have raised or switched off
    // others. Of two events raised as 5 and 7, 5 runs first. A call from inside a handler passes
    // over the running event and serves the rest.
    for (;;) {
        EventSlot* next = nullptr;
        for (EventSlot& slot : events().slots)
            if (slot.pending && !slot.running && (!next || slot.raisedAt < next->raisedAt)) next = &slot;
        if (!next) break;
        // Cleared before the handler runs, so that the same event raised meanwhile is kept and
        // runs once this one has returned.
        next->pending = false;
        RunningMark mark(*next);
        const platform::Handler handler = next->handler;  // the handler may register another
        handler();
    }
    Events& e = events();
    // Reached when no event is left to run. Without a handler the key stays noted for a later
    // call, and the flag keeps the handler from being entered again from within itself.
    if (e.switchedOffKey == 0 || !e.switchedOffHandler || e.tellingSwitchedOff) return;
    const auto key = static_cast<GameKey>(e.switchedOffKey);
    // Cleared first, so that a switched-off key pressed during the handler is told at a later
    // call.
    e.switchedOffKey = 0;
    e.tellingSwitchedOff = true;
    const auto handler = e.switchedOffHandler;
    handler(key);
    e.tellingSwitchedOff = false;
}

void runCloseHandler() {
    // Called through a copy, so the handler may register another in its place while it runs.
    const platform::Handler handler = events().closeHandler;
    if (handler) handler();
}

}  // namespace machine

namespace platform {

void onFunctionKey(GameKey key, Handler handler) { machine::keySlot(key).handler = std::move(handler); }

// Presses made while the key was switched off do not run now, as they were not made pending.
void enableFunctionKey(GameKey key) { machine::keySlot(key).enabled = true; }

// A press still waiting is forgotten; a handler already running goes on to its end.
void disableFunctionKey(GameKey key) {
    machine::EventSlot& slot = machine::keySlot(key);
    slot.enabled = false;
    slot.pending = false;
}

bool functionKeyEnabled(GameKey key) { return machine::keySlot(key).enabled; }

void onSwitchedOffKey(std::function<void(GameKey key)> handler) {
    machine::events().switchedOffHandler = std::move(handler);
}

// Neither starts the timer nor moves a due time already set: a new period counts from the next
// firing or the next enabling.
void onTimer(double seconds, Handler handler) {
    machine::events().timerPeriod = seconds;
    machine::events().slots[machine::timerSlot].handler = std::move(handler);
}

void enableTimer() {
    machine::EventSlot& timer = machine::events().slots[machine::timerSlot];
    // Enabling a running timer again must not push its due time back.
    if (timer.enabled) return;
    timer.enabled = true;
    machine::events().timerDue = machine::now() + machine::events().timerPeriod;
}

// The time already waited is lost too, since enableTimer starts a full period.
void disableTimer() {
    machine::EventSlot& timer = machine::events().slots[machine::timerSlot];
    timer.enabled = false;
    timer.pending = false;
}

bool timerEnabled() { return machine::events().slots[machine::timerSlot].enabled; }

void onClose(Handler handler) { machine::events().closeHandler = std::move(handler); }

}  // namespace platform
