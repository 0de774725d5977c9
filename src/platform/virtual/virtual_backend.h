// The virtual machine: a clock that moves only when the game waits, no window, and the sound
// optionally captured to a WAV file. Scripted sessions and tests run on it.
#pragma once

#include <filesystem>
#include <memory>

#include "platform/machine/machine.h"

namespace machine {

class WavWriter;

class VirtualBackend : public Backend {
public:
    // startWallClock: the date and time shown at session start, in the form of jstEpochSeconds.
    explicit VirtualBackend(double startWallClock);
    ~VirtualBackend() override;

    // Writes every sample handed to audioOut into a 16-bit mono WAV file from now on.
    void captureAudio(const std::filesystem::path& wavFile);
    // Completes the WAV file (also done on destruction).
    void finishAudio();

    double now() override { return clock_; }
    double wallClock() override { return startWallClock_ + clock_; }
    void waitUntil(double t) override;
    void present(const std::uint8_t*) override {}
    bool hasAudioDevice() override { return false; }
    void audioOut(const float* samples, std::size_t count) override;
    bool keepsAudio() override { return wav_ != nullptr; }

private:
    double startWallClock_;
    double clock_ = 0;
    std::unique_ptr<WavWriter> wav_;
};

}  // namespace machine
