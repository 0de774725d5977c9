// The machine's spine: the backend in use, the clock, waiting in slices and the step boundary.
#include "platform/machine/machine.h"

#include <algorithm>
#include <atomic>
#include <cassert>

#include "platform/machine/internal.h"
#include "platform/machine/screen/framebuffer.h"
#include "platform/machine/screen/screen.h"
#include "platform/machine/sound/sound.h"
#include "platform/run.h"
#include "platform/text.h"

namespace machine {
namespace {

// Input is taken in at least this often while the game waits.
constexpr double sliceSeconds = 0.010;
// What a poll of the keyboard costs on the clock, and what it costs once polls come in a run
// with no other wait between them, so that a polling loop never spins.
constexpr double pollSeconds = 0.00001;
constexpr double busyPollSeconds = 0.001;
constexpr int freePollsInARow = 8;

struct Spine {
    Backend* backend = nullptr;
    Config config;
    InputSource* source = nullptr;
    TraceListener* trace = nullptr;
    // Counted up by requestClose (possibly from a signal handler), served by step boundaries.
    std::atomic<int> closeRequests{0};
    int closeRequestsServed = 0;
    bool closing = false;
    int pollsInARow = 0;
    long operatorTurns = 0;
};

Spine& spine() {
    static Spine s;
    return s;
}

void takeInput(double t) {
    if (spine().source) spine().source->deliverUntil(t);
}

// The clock has moved: sound rendered up to it where no device pulls it, and the frame shown.
void afterBackendWait() {
    if (!backend().hasAudioDevice()) advanceAudioClock(now());
    presentIfDue();
}

}  // namespace

void start(Backend& backend, const Config& config) {
    Spine& s = spine();
    s.backend = &backend;
    s.config = config;
    if (!s.config.driveDir) {
        const std::filesystem::path dataDir = s.config.dataDir;
        // The default drives are folders of the data directory, made when first used.
        s.config.driveDir = [dataDir](char letter) {
            const std::filesystem::path dir = dataDir / "drives" / std::string(1, letter);
            std::error_code ec;
            std::filesystem::create_directories(dir, ec);
            return dir;
        };
    }
    s.source = nullptr;
    s.trace = nullptr;
    s.closeRequests = 0;
    s.closeRequestsServed = 0;
    s.closing = false;
    s.pollsInARow = 0;
    s.operatorTurns = 0;
    resetEvents();
    resetKeyboard();
    resetKeyWatch();
    resetKeyer();
    resetReadOut();
    resetMorseKeys();
    resetClock(config.randomSeed);
    resetLateTicks();
    resetFiles();
    resetSound();
    resetScreen(s.config.fontFile);
}

void stop() {
    resetFiles();
    spine().source = nullptr;
    spine().trace = nullptr;
    spine().backend = nullptr;
}

const Config& config() { return spine().config; }

void setInputSource(InputSource* source) { spine().source = source; }

Backend& backend() {
    assert(spine().backend && "machine::start has not been called");
    return *spine().backend;
}

double now() { return backend().now(); }

void waitInSlices(double t) {
    Spine& s = spine();
    for (;;) {
        const double n = now();
        takeInput(n);
        noteKeyWatch(n);
        if (n >= t || closePending()) return;
        double wake = std::min(t, n + sliceSeconds);
        if (s.source) {
            const double next = s.source->nextEventTime();
            if (next > n && next < wake) wake = next;
        }
        backend().waitUntil(wake);
        afterBackendWait();
    }
}

bool waitForInput(double t) {
    Spine& s = spine();
    double until = t;
    if (s.source) until = std::min(until, s.source->nextEventTime());
    const auto waiting = [&s] { return closePending() || (s.source && s.source->nextEventTime() <= now()); };
    if (waiting()) return true;
    const bool arrived = backend().waitForInput(until);
    afterBackendWait();
    return arrived || waiting();
}

bool idlesUntilTyped() {
    return backend().wakesOnInput() && backend().idlesUntilInput() && !readOutsWaiting();
}

void sleepUntilTyped(double t) {
    waitForInput(std::min({t, timerDueAt(), nextPresentTime()}));
    waitUntil(now());
}

void waitForTyping(double t) {
    if (idlesUntilTyped())
        sleepUntilTyped(std::max(t, std::min(timerDueAt(), nextPresentTime())));
    else
        waitUntil(t);
}

void waitUntil(double t) {
    spine().pollsInARow = 0;
    releaseInput();
    waitInSlices(t);
    stepBoundary();
}

void chargePoll() {
    Spine& s = spine();
    // The poll of a late key-sampling tick: the sleep before the tick stood for its cost, and
    // what arrived after the tick was due waits for a later one.
    if (holdingInput()) {
        stepBoundary();
        endLateTick();
        return;
    }
    ++s.pollsInARow;
    const bool busy = s.pollsInARow > freePollsInARow;
    // On a real clock the cost of a free poll passes by itself; a sleep and wake-up of its own
    // would cost far more than the poll (key sampling polls on every tick). The backend still
    // takes in what the window has for it.
    if (busy || !backend().clockMovesByItself())
        waitInSlices(now() + (busy ? busyPollSeconds : pollSeconds));
    else
        backend().waitUntil(now());
    stepBoundary();
}

bool closePending() { return spine().closeRequests.load() > spine().closeRequestsServed; }

void stepBoundary() {
    Spine& s = spine();
    if (!holdingInput()) takeInput(now());
    if (s.source) s.source->atStepBoundary();
    if (closePending()) {
        s.closeRequestsServed = s.closeRequests.load();
        // A second request while the close handler runs ends the program at once.
        if (s.closing) throw ProgramEnd{};
        s.closing = true;
        runCloseHandler();
        throw ProgramEnd{};
    }
    if (s.closing) return;
    serveReadOuts();
    fireTimerIfDue(now());
    runPendingEvents();
}

void requestClose() { spine().closeRequests.fetch_add(1); }

bool closeRequested() { return closePending(); }

void setTraceListener(TraceListener* listener) { spine().trace = listener; }

long operatorTurns() { return spine().operatorTurns; }

void traceSaid(const std::string& utf8Text) {
    if (auto* trace = spine().trace) trace->said(utf8Text);
}

}  // namespace machine

namespace platform {

Language language() { return machine::spine().config.language; }

void endProgram() { throw machine::ProgramEnd{}; }

void fatal(const std::string& message) { throw FatalError(message); }

void traceSent(int pitchHz, const std::string& text) {
    if (auto* trace = machine::spine().trace) trace->sent(pitchHz, toUtf8(text));
}

void traceDecoded(const std::string& text) {
    if (auto* trace = machine::spine().trace) trace->decoded(toUtf8(text));
}

void traceOperatorTurn() {
    ++machine::spine().operatorTurns;
    if (auto* trace = machine::spine().trace) trace->operatorTurn();
}

void traceBand(const std::string& text) {
    if (auto* trace = machine::spine().trace) trace->band(toUtf8(text));
}

}  // namespace platform
