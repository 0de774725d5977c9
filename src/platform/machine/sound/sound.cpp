// The sound operations on the one synthesiser. The game thread queues segments and flips
// gates; an audio device's callback (another thread) renders through renderAudio. Without a
// device the clock renders: whatever changes the sound first brings it up to now.
#include "platform/machine/sound/sound.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <mutex>
#include <optional>

#include "platform/machine/internal.h"
#include "platform/machine/machine.h"
#include "platform/machine/sound/synth.h"
#include "platform/sound.h"

namespace machine {
namespace {

// With a device, a tone, noise or silence returns this long before its segment ends, so that
// the next one is queued before the device gets there; at least a block the device pulls and
// a margin.
constexpr std::int64_t deviceLeadSamples = audioRate * 15 / 1000;
constexpr std::int64_t blockMarginSamples = audioRate * 5 / 1000;
constexpr double beepHz = 800;
constexpr std::int64_t beepSamples = audioRate / 4;
constexpr double queueFullRetrySeconds = 0.002;
constexpr std::int64_t lateSoundSamples = static_cast<std::int64_t>(lateSoundSeconds * audioRate);
// The most a device is taken to pull at once beyond its steady pace.
constexpr double deviceBurstSeconds = 0.050;
// Callbacks of a device come late now and then, never early, so the earliest any recent one
// was pulled tells when each sample is due. Recent: about a third of a second of 256-frame
// callbacks, long enough to ride out a late spell and to hold the estimate within a sample
// or two, short enough to follow a stream that slipped for good (after a dropout, or with a
// sound card's clock slower than the computer's).
constexpr std::size_t recentCallbacks = 64;
constexpr int lateCallbacksForDropout = 4;

// Where a device's stream stands against the machine's clock.
struct StreamClock {
    bool running = false;
    double startSeconds = 0;  // [machine seconds] the first callback
    // [machine seconds] for each recent callback, when sample 0 would have been pulled
    std::array<double, recentCallbacks> sampleZeroSeconds{};
    double dueSampleZeroSeconds = 0;  // [machine seconds] the earliest of them
    std::int64_t blockSamples = 0;    // [samples] what the last callback pulled
    int lateInARow = 0;               // callbacks in a row that came a whole block behind
    AudioStreamStats stats;
};

std::mutex synthMutex;
Synth synth;
StreamClock stream;
std::int64_t sideToneLateSamples = 0;  // [samples] the sounding side tone started late by
bool sideToneOpen = false;             // as last switched

void catchUpWithClock() {
    if (!backend().hasAudioDevice()) advanceAudioClock(now());
}

// When a device is due to have played up to `sample`, by the earliest pulls of its recent
// callbacks; a device that pulls several blocks at once (a sound server refilling its buffer)
// gets there sooner than its play position tells. Called with the lock held.
double deviceDueAt(std::int64_t sample) {
    const double byPosition = now() + static_cast<double>(sample - synth.position) / audioRate;
    if (!stream.running) return byPosition;
    const double byStream = stream.dueSampleZeroSeconds + static_cast<double>(sample) / audioRate;
    // A device that stopped pulling is not run ahead of by more than a burst. Just after a
    // callback the play position is up to a block ahead of the stream's pace, which the lead
    // covers: the pace alone keeps the waits even.
    const double block = static_cast<double>(stream.blockSamples) / audioRate;
    return std::clamp(byStream, byPosition - deviceBurstSeconds, byPosition + block);
}

// Queues a segment and waits until it has played (on the clock: exactly to its end).
void playSegment(double frequencyHz, std::int64_t length) {
    catchUpWithClock();
    const bool device = backend().hasAudioDevice();
    // The receiver's noise (the listening loop) is queued further ahead, so that its waits
    // may end late; a station's elements keep the meter's needle close to what is heard.
    const bool mayRunLate = frequencyHz > 0 && frequencyHz < noiseBelowHz;
    for (;;) {
        std::optional<std::int64_t> end;
        double until = 0;
        {
            std::lock_guard lock(synthMutex);
            if (device && synth.queueEnd < synth.position) ++stream.stats.lateSegments;
            end = queueSegment(synth, frequencyHz, length);
            const std::int64_t lead = std::max(deviceLeadSamples, stream.blockSamples + blockMarginSamples) +
                                      (mayRunLate ? lateSoundSamples : 0);
            if (end && device) until = deviceDueAt(*end - lead);
        }
        if (!end) {
            // Only a device that has stopped pulling lets the queue fill up.
            waitUntil(now() + queueFullRetrySeconds);
            continue;
        }
        if (!device)
            waitUntil(static_cast<double>(*end) / audioRate);
        else if (mayRunLate)
            waitForSound(until);
        else
            waitUntil(until);
        return;
    }
}

// The sample on which something that happened at machine time t is heard. On the clock that
// is t itself; a device renders a block ahead, so a key change waits one block and then sounds
// as far into its block as it happened into the one before: every change is late by the same
// span, and a keyed element keeps its length to the sample.
std::int64_t sampleAt(double t) {
    if (!backend().hasAudioDevice()) return std::llround(t * audioRate);
    if (!stream.running) return synth.position;
    return std::llround((t - stream.dueSampleZeroSeconds) * audioRate) + stream.blockSamples;
}

void followStream(double t, std::size_t count) {
    const double sampleZero = t - static_cast<double>(synth.position) / audioRate;
    if (!stream.running) {
        stream.running = true;
        stream.startSeconds = t;
        stream.sampleZeroSeconds.fill(sampleZero);
    }
    stream.sampleZeroSeconds[static_cast<std::size_t>(stream.stats.callbacks) % recentCallbacks] = sampleZero;
    stream.dueSampleZeroSeconds =
        *std::min_element(stream.sampleZeroSeconds.begin(), stream.sampleZeroSeconds.end());
    // A whole block behind, callback after callback: the device has most likely run dry, and
    // the listener heard a gap. A sound server that pulls two blocks at a time leaves every
    // other callback a block behind, and that is no gap.
    const bool late = sampleZero - stream.dueSampleZeroSeconds > static_cast<double>(count) / audioRate;
    stream.lateInARow = late ? stream.lateInARow + 1 : 0;
    if (stream.lateInARow == lateCallbacksForDropout) ++stream.stats.dropouts;
    stream.blockSamples = static_cast<std::int64_t>(count);
    ++stream.stats.callbacks;
    stream.stats.startSeconds = stream.startSeconds;
}

}  // namespace

// A tone switched on late (its press is older than what is already rendered: the first
// element of an over, seen first by the listening loop) ends as late, so that it sounds as
// long as it was keyed.
void setSideToneAt(bool open, double at) {
    catchUpWithClock();
    sideToneOpen = open;
    if (backend().soundsSideTone()) {
        double pitchHz = 0;
        {
            std::lock_guard lock(synthMutex);
            pitchHz = synth.sideTonePitch;
        }
        backend().sideTone(open, at, pitchHz);
        return;
    }
    std::lock_guard lock(synthMutex);
    std::int64_t sample = sampleAt(at);
    if (open) {
        sideToneLateSamples = std::max<std::int64_t>(0, synth.position - sample);
    } else {
        sample += sideToneLateSamples;
        sideToneLateSamples = 0;
    }
    changeSideToneAt(synth, sample, open);
    stream.stats.lastSideToneSample = std::max(sample, synth.position);
}

namespace {

// A press the watch of a break-in already sounds goes on sounding from where it began.
void setSideTone(bool open) {
    if (open && sideToneOpen) return;
    setSideToneAt(open, open ? keyDownSince() : keyReadingTime());
}

}  // namespace

void resetSound() {
    const std::int64_t position = std::llround(backend().now() * audioRate);
    std::lock_guard lock(synthMutex);
    resetSynth(synth, position);
    stream = StreamClock{};
    sideToneLateSamples = 0;
    sideToneOpen = false;
}

void advanceAudioClock(double t) {
    const std::int64_t target = std::llround(t * audioRate);
    if (!backend().keepsAudio()) {
        std::lock_guard lock(synthMutex);
        if (synth.position < target) skipSynth(synth, target - synth.position);
        return;
    }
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

bool soundIsOnlyNoise() {
    std::lock_guard lock(synthMutex);
    return onlyNoiseAhead(synth);
}

AudioStreamStats audioStreamStats() {
    std::lock_guard lock(synthMutex);
    return stream.stats;
}

void renderAudio(float* out, std::size_t count, double nowSeconds) {
    std::lock_guard lock(synthMutex);
    followStream(nowSeconds, count);
    renderSynth(synth, out, count);
}

}  // namespace machine

namespace platform {

void tone(double frequencyHz, ClockTicks duration) {
    machine::playSegment(frequencyHz, machine::clockTicksToSamples(duration));
}

void receiverNoise(double flutterHz, ClockTicks duration) {
    machine::playSegment(flutterHz, machine::clockTicksToSamples(duration));
}

void silence(ClockTicks duration) {
    machine::playSegment(machine::silentFrequencyHz, machine::clockTicksToSamples(duration));
}

void setSideTonePitch(double frequencyHz) {
    machine::catchUpWithClock();
    std::lock_guard lock(machine::synthMutex);
    machine::synth.sideTonePitch = frequencyHz;
}

void sideToneOn() { machine::setSideTone(true); }
void sideToneOff() { machine::setSideTone(false); }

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
    machine::Synth& synth = machine::synth;
    machine::setNoise(synth.receiverNoise, noise, synth.position);
    machine::tuneReceiverChain(synth.chain, synth.receiver.filterWidthHz, noise.floorRms);
}

void setReceiver(const Receiver& receiver) {
    machine::catchUpWithClock();
    std::lock_guard lock(machine::synthMutex);
    machine::Synth& synth = machine::synth;
    synth.receiver = receiver;
    machine::tuneReceiverChain(synth.chain, receiver.filterWidthHz, synth.receiverNoise.settings.floorRms);
}

void setSignalPath(const SignalPath& path) {
    machine::catchUpWithClock();
    std::lock_guard lock(machine::synthMutex);
    machine::setPath(machine::synth.path, path);
}

void setNeighbour(const NeighbourKeying& keying) {
    machine::catchUpWithClock();
    std::lock_guard lock(machine::synthMutex);
    machine::setNeighbourVoice(machine::synth.neighbour, keying, machine::synth.position);
}

void setNeighbourGain(double gain) {
    machine::catchUpWithClock();
    std::lock_guard lock(machine::synthMutex);
    machine::synth.neighbour.path.path.gain = gain;
}

}  // namespace platform

namespace machine {

void setReadOutKeying(const ReadOutKeying& keying) {
    catchUpWithClock();
    std::lock_guard lock(synthMutex);
    setReadOutVoice(synth.readOut, keying, synth.position);
}

}  // namespace machine

namespace platform {

void beep() { machine::playSegment(machine::beepHz, machine::beepSamples); }

}  // namespace platform
