// A mono 16-bit PCM WAV file written as samples arrive; the header's sizes are filled in when
// it is finished.
#pragma once

#include <cstdio>
#include <filesystem>

namespace machine {

class WavWriter {
public:
    // Throws platform::FatalError when the file cannot be created.
    WavWriter(const std::filesystem::path& file, int sampleRate);
    ~WavWriter();
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;

    void write(const float* samples, std::size_t count);
    void finish();

private:
    std::FILE* out_;
    int sampleRate_;
    std::size_t samples_ = 0;
};

}  // namespace machine
