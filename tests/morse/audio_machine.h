// A virtual machine that keeps every rendered sample as the synthesiser made it (floats, so
// that the first and last samples of a soft-edged tone are still told apart from silence),
// and the tone runs found in them.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/machine/machine.h"
#include "platform/virtual/virtual_backend.h"

class AudioBackend : public machine::VirtualBackend {
public:
    explicit AudioBackend(double startWallClock = 0) : VirtualBackend(startWallClock) {}
    void audioOut(const float* samples, std::size_t count) override {
        this->samples.insert(this->samples.end(), samples, samples + count);
    }
    bool keepsAudio() override { return true; }
    std::vector<float> samples;
};

class AudioMachine {
public:
    explicit AudioMachine(double startWallClock = 0) : backend(startWallClock) {
        machine::start(backend, {});
    }
    ~AudioMachine() { machine::stop(); }
    AudioMachine(const AudioMachine&) = delete;
    AudioMachine& operator=(const AudioMachine&) = delete;
    AudioBackend backend;
};

// A stretch of sound: [start, start + length) in samples.
struct SoundRun {
    std::int64_t start;
    std::int64_t length;
};

// Runs of non-zero samples. A tone segment is silent only in its first and last sample (its
// edges start and end at zero), so a segment [s, s + n) shows as the run [s + 1, s + n - 1).
inline std::vector<SoundRun> nonZeroRuns(const std::vector<float>& samples) {
    std::vector<SoundRun> runs;
    for (std::int64_t i = 0; i < static_cast<std::int64_t>(samples.size());) {
        if (samples[i] == 0) {
            ++i;
            continue;
        }
        const std::int64_t start = i;
        while (i < static_cast<std::int64_t>(samples.size()) && samples[i] != 0) ++i;
        runs.push_back({start, i - start});
    }
    return runs;
}
