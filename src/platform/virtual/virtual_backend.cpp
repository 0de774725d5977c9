/*
 * Keeps simulated time and passes sound to an optional WAV writer; with no capture started,
 * samples are dropped.
 */
#include "platform/virtual/virtual_backend.h"

#include "platform/virtual/wav_writer.h"

namespace machine {

VirtualBackend::VirtualBackend(double startWallClock) : startWallClock_(startWallClock) {}

// Defined here because unique_ptr needs the complete WavWriter to delete it.
VirtualBackend::~VirtualBackend() = default;

void VirtualBackend::captureAudio(const std::filesystem::path& wavFile) {
    wav_ = std::make_unique<WavWriter>(wavFile, audioRate);
}

void VirtualBackend::finishAudio() {
    if (wav_) wav_->finish();
}

void VirtualBackend::waitUntil(double t) {
    // A time already past changes nothing, so the clock never runs backwards.
    if (t > clock_) clock_ = t;
}

void VirtualBackend::audioOut(const float* samples, std::size_t count) {
    if (wav_) wav_->write(samples, count);
}

}  // namespace machine
