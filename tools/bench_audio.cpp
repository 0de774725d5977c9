// Sound on the real backend: how soon the side tone reaches the audio device after the key
// goes down, how closely back-to-back `sound` calls keep time, and how much CPU listening costs.
// Uses the default audio device (SDL's dummy video driver unless SDL_VIDEODRIVER says otherwise).
//
//   bench_audio [seconds of listening, default 10]

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench_clock.h"
#include "platform/machine/machine.h"
#include "platform/machine/sound.h"
#include "platform/machine/synth.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_backend.h"

namespace {

// Time from switching the side tone on to the callback that renders its first samples.
void sideToneLatency() {
    std::vector<double> latencies;
    platform::sound(1000, 0.1);
    for (int i = 0; i < 200; ++i) {
        // Key down at an arbitrary moment inside the callback period.
        machine::waitUntil(machine::now() + 0.003 + 0.0001 * (i % 37));
        const std::int64_t rendered = machine::audioPosition();
        const double down = machine::now();
        platform::sideToneOn();
        while (machine::audioPosition() == rendered)
            std::this_thread::sleep_for(std::chrono::microseconds(50));
        latencies.push_back(machine::now() - down);
        platform::sideToneOff();
    }
    std::sort(latencies.begin(), latencies.end());
    double sum = 0;
    for (double l : latencies) sum += l;
    std::printf("side tone: key down to rendered  mean %.2f ms  median %.2f ms  max %.2f ms\n",
                1000 * sum / double(latencies.size()), 1000 * latencies[latencies.size() / 2],
                1000 * latencies.back());
    std::printf("           plus the device's own buffering; ramp to full level %.1f ms\n",
                1000.0 * machine::gateRampSamples / machine::audioRate);
}

// The listening loop's receiver noise: two sounds of 0.1 tick a pass, and a key poll.
void listening(double seconds) {
    const std::int64_t pass = 2 * machine::ticksToSamples(0.1);
    const double wallStart = machine::now();
    const double cpuStart = cpuSeconds();
    long passes = 0;
    while (machine::now() - wallStart < seconds) {
        platform::pollKey();
        platform::sound(60, 0.1);
        platform::sound(50, 0.1);
        ++passes;
    }
    const double wall = machine::now() - wallStart;
    const double cpu = cpuSeconds() - cpuStart;
    const double expected = double(passes * pass) / machine::audioRate;
    std::printf("listening: %ld passes in %.3f s (sound lengths add up to %.3f s, %+.2f %%)\n", passes, wall,
                expected, 100 * (wall - expected) / expected);
    std::printf("           CPU %.2f %% of one core (game thread and audio callback)\n", 100 * cpu / wall);
}

// CPU time of rendering a minute of a station's keying, as a share of the minute: on a
// silent band, and through the toughest conditions (noise floor, static, fading, flutter, a
// neighbour keying all the while).
double renderingShare(bool conditions) {
    auto synth = std::make_unique<machine::Synth>();
    machine::resetSynth(*synth, 0);
    if (conditions) {
        platform::ReceiverNoise noise;
        noise.floorRms = 0.25;
        noise.crashesPerMinute = 30;
        noise.crashRms = 2;
        noise.seed = 7;
        machine::setNoise(synth->receiverNoise, noise, 0);
        synth->path = {0.4, 0.8, 17, 1, 0.3, 6};
        platform::NeighbourKeying neighbour;
        neighbour.pitchHz = 600;
        neighbour.path = {0.5, 0.5, 23, 0, 0, 0};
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
            machine::queueSegment(*synth, 30000, 4000);
        }
        machine::renderSynth(*synth, out.data(), block);
    }
    return (threadUsage().cpuSeconds - cpuStart) / seconds;
}

void renderingCost() {
    std::printf("rendering: %.3f %% of real time on a silent band, %.3f %% through tough conditions\n",
                100 * renderingShare(false), 100 * renderingShare(true));
}

}  // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 10;
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    const auto dataDir = std::filesystem::temp_directory_path() / "velk-bench-audio";
    std::filesystem::create_directories(dataDir);
    renderingCost();
    try {
        const auto backend = machine::makeSdlBackend({});
        if (!backend->hasAudioDevice()) {
            std::printf("no audio device: nothing to measure\n");
            return 1;
        }
        machine::Config config;
        config.dataDir = dataDir;
        machine::start(*backend, config);
        sideToneLatency();
        listening(seconds);
        machine::stop();
    } catch (const platform::FatalError& e) {
        std::fprintf(stderr, "bench_audio: %s\n", e.what());
        return 1;
    }
    std::filesystem::remove_all(dataDir);
    return 0;
}
