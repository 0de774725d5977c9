// Sound on the real backend, for each audio driver that opens: how long the stream takes to
// start, how soon a key change reaches the device and how exactly a keyed element keeps its
// length, how closely back-to-back tones and silences keep time, the dropouts, and what listening
// costs beside a program that only waits with the same device open.
// Uses SDL's dummy video driver unless SDL_VIDEODRIVER says otherwise.
//
//   bench_audio [seconds of listening, default 10] [driver ...]
//   bench_audio --recording FILE  a recorded run's side-tone dots and gaps while listening
//                                 (raw 16-bit mono 48 kHz)
//
// Without drivers named it tries pipewire, pulseaudio, alsa and dummy. What a device really
// played is in a recording of it (tools/bench_audio_recorded.sh records a sound server's null
// sink): the listening loop's noise never stays at zero, so every run of zeros in it is a gap.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "bench_clock.h"
#include "platform/input.h"
#include "platform/machine/machine.h"
#include "platform/machine/sound/sound.h"
#include "platform/machine/sound/synth.h"
#include "platform/run.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sound.h"

namespace {

constexpr double keyedDotSeconds = 0.060;
constexpr int presses = 200;

struct Spread {
    double mean, median, p99, max;
};

Spread spread(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    double sum = 0;
    for (double v : values) sum += v;
    const auto p99 = values[static_cast<std::size_t>(0.99 * static_cast<double>(values.size() - 1))];
    return {sum / static_cast<double>(values.size()), values[values.size() / 2], p99, values.back()};
}

// Waits until the device has rendered the sample (the block holding it has been pulled).
void untilRendered(std::int64_t sample) {
    while (machine::audioPosition() <= sample) std::this_thread::sleep_for(std::chrono::microseconds(50));
}

// The key goes down (or up) now, as the key sampling sees it: read, then the gate switched.
std::int64_t keyChange(bool down) {
    static const int idle = platform::readKeyPort();
    machine::setKeyLine(machine::KeyLine::script, down);
    platform::keyIsDown(idle);
    if (down)
        platform::sideToneOn();
    else
        platform::sideToneOff();
    return machine::audioStreamStats().lastSideToneSample;
}

// Dots of 60 ms keyed at arbitrary moments of the callback period: key down to the callback
// that renders the tone's first sample, and the keyed length against the sounding one.
void sideTone() {
    std::vector<double> latencies;
    std::vector<double> lengthErrors;
    std::mt19937 draw(21);
    std::uniform_real_distribution<double> pause(0.02, 0.06);
    platform::setSideTonePitch(1000);
    platform::tone(1000, 0.1);
    for (int i = 0; i < presses; ++i) {
        machine::waitUntil(machine::now() + pause(draw));
        const double down = machine::now();
        const std::int64_t on = keyChange(true);
        untilRendered(on);
        latencies.push_back(machine::now() - down);
        machine::waitUntil(down + keyedDotSeconds);
        const double up = machine::now();
        const std::int64_t off = keyChange(false);
        lengthErrors.push_back(std::abs(static_cast<double>(off - on) - (up - down) * machine::audioRate));
    }
    const Spread l = spread(latencies);
    const Spread e = spread(lengthErrors);
    std::printf(
        "  side tone, key down to rendered: mean %.2f ms  median %.2f ms  99 %% %.2f ms  max %.2f ms"
        " at press %td of %d (plus the device's own buffer)\n",
        1000 * l.mean, 1000 * l.median, 1000 * l.p99, 1000 * l.max,
        std::max_element(latencies.begin(), latencies.end()) - latencies.begin() + 1, presses);
    std::printf(
        "  a keyed %.0f ms dot: sounding length against the keyed one, mean %.1f  median %.1f  99 %% %.1f"
        "  max %.1f samples (one is %.1f us)\n",
        1000 * keyedDotSeconds, e.mean, e.median, e.p99, e.max, 1e6 / machine::audioRate);
}

// The listening loop's receiver noise: two sounds of 0.1 tick a pass, and a key poll.
double listening(double seconds) {
    const std::int64_t pass = 2 * machine::clockTicksToSamples(0.1);
    // The first segment follows the side tone's silence; the others each follow the last.
    platform::receiverNoise(60, 0.1);
    const long lateBefore = machine::audioStreamStats().lateSegments;
    const double wallStart = machine::now();
    const double cpuStart = cpuSeconds();
    long passes = 0;
    while (machine::now() - wallStart < seconds) {
        platform::pollKey();
        platform::receiverNoise(60, 0.1);
        platform::receiverNoise(50, 0.1);
        ++passes;
    }
    const double wall = machine::now() - wallStart;
    const double cpu = cpuSeconds() - cpuStart;
    const double expected = double(passes * pass) / machine::audioRate;
    std::printf(
        "  listening: %ld passes in %.3f s (sound lengths add up to %.3f s, %+.2f %%); %ld sounds"
        " queued after the device had played the one before\n",
        passes, wall, expected, 100 * (wall - expected) / expected,
        machine::audioStreamStats().lateSegments - lateBefore);
    return cpu / wall;
}

// What a program costs that only waits for events with the same device open.
double waitingAlone(machine::Backend& backend, double seconds) {
    const double wallStart = machine::now();
    const double cpuStart = cpuSeconds();
    while (machine::now() - wallStart < seconds) backend.waitForInput(wallStart + seconds);
    return (cpuSeconds() - cpuStart) / (machine::now() - wallStart);
}

void driver(const std::string& name, double seconds, const std::filesystem::path& dataDir) {
    setenv("SDL_AUDIODRIVER", name.c_str(), 1);
    std::printf("Driver %s\n", name.c_str());
    const auto backend = machine::makeSdlBackend({});
    if (!backend->hasAudioDevice()) {
        std::printf("  does not open\n");
        return;
    }
    machine::Config config;
    config.dataDir = dataDir;
    machine::start(*backend, config);
    while (machine::audioStreamStats().callbacks == 0) machine::waitUntil(machine::now() + 0.001);
    // The backend's clock starts as it opens the window and the device.
    std::printf("  stream start: first callback %.1f ms after opening\n",
                1000 * machine::audioStreamStats().startSeconds);
    // A sound server may take the first blocks and then hold the stream for a second before it
    // plays: nothing is measured before the device has pulled at its pace for a while.
    constexpr double steadySpan = 0.25;
    for (std::int64_t before = machine::audioPosition();;) {
        machine::waitUntil(machine::now() + steadySpan);
        const std::int64_t after = machine::audioPosition();
        if (static_cast<double>(after - before) >= 0.9 * steadySpan * machine::audioRate) break;
        before = after;
    }
    std::printf("  playing steadily %.1f ms after opening\n", 1000 * machine::now());

    const machine::AudioStreamStats before = machine::audioStreamStats();
    const double measuredFrom = machine::now();
    sideTone();
    const double listeningCpu = listening(seconds);
    const double waitingCpu = waitingAlone(*backend, std::min(seconds, 5.0));
    const machine::AudioStreamStats after = machine::audioStreamStats();
    const double minutes = (machine::now() - measuredFrom) / 60;
    std::printf(
        "  dropouts (spells of callbacks a block behind the stream's clock): %ld in %.2f min, %.1f a minute;"
        " %.0f callbacks a second\n",
        after.dropouts - before.dropouts, minutes,
        static_cast<double>(after.dropouts - before.dropouts) / minutes,
        static_cast<double>(after.callbacks - before.callbacks) / (60 * minutes));
    std::printf("  CPU of one core: listening %.2f %%, waiting alone %.2f %%, ratio %.2f\n",
                100 * listeningCpu, 100 * waitingCpu, waitingCpu > 0 ? listeningCpu / waitingCpu : 0);
    machine::stop();
}

// CPU time of rendering a minute of a station's keying, as a share of the minute: on a
// silent band, and through the toughest conditions (noise floor, clicks and crashes, fading,
// flutter, a neighbour keying all the while, the receiver's filter and AGC).
double renderingShare(bool conditions) {
    auto synth = std::make_unique<machine::Synth>();
    machine::resetSynth(*synth, 0);
    if (conditions) {
        platform::ReceiverNoise noise;
        noise.floorRms = 0.25;
        noise.crashesPerMinute = 30;
        noise.crashRms = 25;
        noise.clicksPerSecond = 10;
        noise.seed = 7;
        machine::setNoise(synth->receiverNoise, noise, 0);
        machine::tuneReceiverChain(synth->chain, 500, noise.floorRms);
        platform::SignalPath path;
        path.gain = 0.4;
        path.station = true;
        path.pitchOffsetHz = 120;
        path.fadeHz = 0.2;
        path.flutterHz = 30;
        path.flutterDepth = 0.5;
        path.chirpHz = 40;
        machine::setPath(synth->path, path);
        platform::NeighbourKeying neighbour;
        neighbour.path = path;
        neighbour.path.pitchOffsetHz = -60;
        for (double t = 0; t < 60; t += 0.2) neighbour.tones.push_back({0.1, 0.1});
        machine::setNeighbourVoice(synth->neighbour, neighbour, 0);
    }
    constexpr std::int64_t seconds = 60;
    constexpr std::size_t block = 480;  // 10 ms, a device's callback
    std::vector<float> out(block);
    const double cpuStart = threadUsage().cpuSeconds;
    for (std::int64_t rendered = 0; rendered < seconds * machine::audioRate; rendered += block) {
        // A dot, its space: queued as the sender queues them, a few ahead.
        while (synth->count < 4) {
            machine::queueSegment(*synth, 800, 4000);
            machine::queueSegment(*synth, machine::silentFrequencyHz, 4000);
        }
        machine::renderSynth(*synth, out.data(), block);
    }
    return (threadUsage().cpuSeconds - cpuStart) / seconds;
}

void renderingCost() {
    std::printf("rendering: %.3f %% of real time on a silent band, %.3f %% through tough conditions\n",
                100 * renderingShare(false), 100 * renderingShare(true));
}

// The side-tone dots of a recorded run: each one's length between the points where its
// envelope crosses half its level. The envelope is the tone's mean power over one period of
// it around each sample, which is the same at every phase and as late on a dot's rise as on
// its fall; the crossings are interpolated between samples.
void recordedDots(const std::vector<std::int16_t>& samples, std::size_t until) {
    constexpr std::size_t period = machine::audioRate / 1000;  // the 1000 Hz tone's
    constexpr double fullScale = 32767;
    // Half the level in power: a quarter of the level squared, which a sine's mean halves.
    constexpr double halfPower =
        0.25 * machine::gateToneLevel * machine::gateToneLevel * fullScale * fullScale / 2;
    if (until < period) return;
    std::vector<double> power(until - period + 1);
    double sum = 0;
    for (std::size_t i = 0; i < until; ++i) {
        sum += static_cast<double>(samples[i]) * samples[i];
        if (i >= period) sum -= static_cast<double>(samples[i - period]) * samples[i - period];
        if (i + 1 >= period) power[i + 1 - period] = sum / period;
    }
    const auto crossing = [&](std::size_t i) {  // between power[i] and power[i + 1]
        return static_cast<double>(i) + (halfPower - power[i]) / (power[i + 1] - power[i]);
    };
    std::vector<double> lengthsMs;
    double rise = -1;
    for (std::size_t i = 0; i + 1 < power.size(); ++i) {
        if (power[i] < halfPower && power[i + 1] >= halfPower) rise = crossing(i);
        if (rise >= 0 && power[i] >= halfPower && power[i + 1] < halfPower) {
            lengthsMs.push_back(1000 * (crossing(i) - rise) / machine::audioRate);
            rise = -1;
        }
    }
    if (lengthsMs.empty()) return;
    std::sort(lengthsMs.begin(), lengthsMs.end());
    const auto at = [&](double q) {
        return lengthsMs[static_cast<std::size_t>(q * static_cast<double>(lengthsMs.size() - 1))];
    };
    const auto exact = std::count_if(lengthsMs.begin(), lengthsMs.end(),
                                     [](double ms) { return std::abs(ms - 1000 * keyedDotSeconds) <= 0.1; });
    std::printf(
        "recorded side-tone dots of %.0f ms keyed: %zu; median %.2f ms, 1 %% %.2f, 99 %% %.2f, min %.2f, max "
        "%.2f;"
        " %td within 0.1 ms\n",
        1000 * keyedDotSeconds, lengthsMs.size(), at(0.5), at(0.01), at(0.99), lengthsMs.front(),
        lengthsMs.back(), exact);
}

// A recorded run: its side-tone dots, then the listening part, from the end of the last dot
// to the last sound, and its runs of at least half a millisecond of zeros.
int recording(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<std::int16_t> samples;
    for (std::int16_t s = 0; in.read(reinterpret_cast<char*>(&s), sizeof s);) samples.push_back(s);
    if (samples.empty()) {
        std::fprintf(stderr, "bench_audio: no samples in %s\n", file.c_str());
        return 1;
    }
    constexpr std::size_t window = machine::audioRate / 100;
    constexpr int toneAbove = 5000;  // the side tone's peak is 8192, the noise's a few hundred
    constexpr std::size_t shortestGap = machine::audioRate / 2000;
    std::size_t lastTone = 0;
    std::size_t lastSound = 0;
    for (std::size_t k = 0; k + window <= samples.size(); k += window) {
        int peak = 0;
        for (std::size_t i = k; i < k + window; ++i)
            peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
        if (peak > toneAbove) lastTone = k + window;
        if (peak > 0) lastSound = k + window;
    }
    recordedDots(samples, lastTone);
    std::size_t from = lastTone;
    while (from < lastSound && samples[from] == 0) ++from;
    std::vector<double> gapsMs;
    for (std::size_t i = from; i < lastSound;) {
        std::size_t j = i;
        while (j < lastSound && samples[j] == 0) ++j;
        if (j - i >= shortestGap) gapsMs.push_back(1000.0 * static_cast<double>(j - i) / machine::audioRate);
        i = j > i ? j : i + 1;
    }
    const double seconds = static_cast<double>(lastSound - from) / machine::audioRate;
    std::printf("recorded listening: %.1f s, %zu gaps (%.1f a minute)", seconds, gapsMs.size(),
                seconds > 0 ? 60 * static_cast<double>(gapsMs.size()) / seconds : 0);
    for (std::size_t i = 0; i < std::min<std::size_t>(gapsMs.size(), 12); ++i)
        std::printf("%s%.1f", i == 0 ? "; ms: " : ", ", gapsMs[i]);
    std::printf("\n");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--recording") return recording(argv[2]);
    const double seconds = argc > 1 ? std::atof(argv[1]) : 10;
    std::vector<std::string> drivers(argv + std::min(argc, 2), argv + argc);
    if (drivers.empty()) drivers = {"pipewire", "pulseaudio", "alsa", "dummy"};
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    const auto dataDir = std::filesystem::temp_directory_path() / "velk-bench-audio";
    std::filesystem::create_directories(dataDir);
    renderingCost();
    std::printf("Side-tone gate ramp to full level %.1f ms\n",
                1000.0 * machine::gateRampSamples / machine::audioRate);
    try {
        for (const std::string& name : drivers) driver(name, seconds, dataDir);
    } catch (const platform::FatalError& e) {
        std::fprintf(stderr, "bench_audio: %s\n", e.what());
        return 1;
    }
    std::filesystem::remove_all(dataDir);
    return 0;
}
