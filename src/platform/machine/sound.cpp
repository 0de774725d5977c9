// The sound operations on the one synthesiser. The game thread queues segments and flips
// gates; an audio device's callback (another thread) renders through renderAudio. Without a
// device the clock renders: whatever changes the sound first brings it up to now.
#include "platform/machine/sound.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <mutex>
#include <optional>

#include "platform/machine/internal.h"
#include "platform/machine/machine.h"
#include "platform/machine/synth.h"
#include "platform/platform.h"

namespace machine {
namespace {

// With a device, `sound` returns this long before its segment ends, so that the next one is
// queued before the device gets there (the callback pulls in steps of a few milliseconds).
constexpr std::int64_t deviceLeadSamples = audioRate * 15 / 1000;
constexpr double beepHz = 800;
constexpr std::int64_t beepSamples = audioRate / 4;
constexpr double queueFullRetrySeconds = 0.002;

std::mutex synthMutex;
Synth synth;

void catchUpWithClock() {
    if (!backend().hasAudioDevice()) advanceAudioClock(now());
}

// Queues a segment and waits until it has played (on the clock: exactly to its end).
void playSegment(double frequencyHz, std::int64_t length) {
    catchUpWithClock();
    const bool device = backend().hasAudioDevice();
    for (;;) {
        std::optional<std::int64_t> end;
        std::int64_t position = 0;
        {
            std::lock_guard lock(synthMutex);
            end = queueSegment(synth, frequencyHz, length);
            position = synth.position;
        }
        if (!end) {
            // Only a device that has stopped pulling lets the queue fill up.
            waitUntil(now() + queueFullRetrySeconds);
            continue;
        }
        if (device)
            waitUntil(now() + static_cast<double>(*end - deviceLeadSamples - position) / audioRate);
        else
            waitUntil(static_cast<double>(*end) / audioRate);
        return;
    }
}

void setGate(SynthGate Synth::*gate, bool open) {
    catchUpWithClock();
    std::lock_guard lock(synthMutex);
    (synth.*gate).open = open;
}

}  // namespace

void resetSound() {
    const std::int64_t position = std::llround(backend().now() * audioRate);
    std::lock_guard lock(synthMutex);
    resetSynth(synth, position);
}

void advanceAudioClock(double t) {
    const std::int64_t target = std::llround(t * audioRate);
    std::array<float, 1024> chunk;
    for (;;) {
        std::size_t count = 0;
        {
            std::lock_guard lock(synthMutex);
            if (synth.position >= target) return;
            count = static_cast<std::size_t>(std::min<std::int64_t>(chunk.size(), target - synth.position));
            renderSynth(synth, chunk.data(), count);
        }
        backend().audioOut(chunk.data(), count);
    }
}

std::int64_t audioPosition() {
    std::lock_guard lock(synthMutex);
    return synth.position;
}

void renderAudio(float* out, std::size_t count) {
    std::lock_guard lock(synthMutex);
    renderSynth(synth, out, count);
}

}  // namespace machine

namespace platform {

void sound(double frequencyHz, double durationTicks) {
    machine::catchUpWithClock();
    {
        std::lock_guard lock(machine::synthMutex);
        machine::synth.sideTonePitch = frequencyHz;
    }
    machine::playSegment(frequencyHz, machine::ticksToSamples(durationTicks));
}

void sideToneOn() { machine::setGate(&machine::Synth::sideTone, true); }
void sideToneOff() { machine::setGate(&machine::Synth::sideTone, false); }

void buzz(long passes) {
    const machine::LoopSpan loop = machine::scheduleCountedLoop(passes);
    machine::catchUpWithClock();
    {
        std::lock_guard lock(machine::synthMutex);
        machine::Synth& synth = machine::synth;
        const std::int64_t length =
            std::llround(loop.to * machine::audioRate) - std::llround(loop.from * machine::audioRate);
        // On the clock the tone starts where the loop does; a device plays it from where it is.
        synth.buzzerStart =
            machine::backend().hasAudioDevice()
                ? synth.position
                : std::max<std::int64_t>(synth.position, std::llround(loop.from * machine::audioRate));
        synth.buzzerEnd = synth.buzzerStart + length;
    }
    machine::waitUntil(loop.to);
}

void setReceiverNoise(const ReceiverNoise& noise) {
    machine::catchUpWithClock();
    std::lock_guard lock(machine::synthMutex);
    machine::setNoise(machine::synth.receiverNoise, noise, machine::synth.position);
}

void setSignalPath(const SignalPath& path) {
    machine::catchUpWithClock();
    std::lock_guard lock(machine::synthMutex);
    machine::synth.path = path;
}

void setNeighbour(const NeighbourKeying& keying) {
    machine::catchUpWithClock();
    std::lock_guard lock(machine::synthMutex);
    machine::setNeighbourVoice(machine::synth.neighbour, keying, machine::synth.position);
}

void beep() { machine::playSegment(machine::beepHz, machine::beepSamples); }

}  // namespace platform
