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

}  // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 10;
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    const auto dataDir = std::filesystem::temp_directory_path() / "velk-bench-audio";
    std::filesystem::create_directories(dataDir);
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
