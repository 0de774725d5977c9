/*
 * Streams float samples to disk as 16-bit PCM behind a header that is written twice. The
 * constructor writes it for zero samples to hold its place, write appends data and counts it in
 * samples_, and finish goes back to write it with the real count. A null out_ marks the file as
 * finished: later calls of write and finish return at once, so the destructor may follow an
 * explicit finish.
 */
#include "platform/virtual/wav_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/run.h"

namespace machine {
namespace {

// Low byte first whatever the host's byte order: 0x1234 in two bytes gives 0x34, 0x12.
void putLe(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

std::vector<std::uint8_t> header(int sampleRate, std::size_t samples) {
    const auto dataBytes = static_cast<std::uint32_t>(samples * 2);
    std::vector<std::uint8_t> h;
    for (char c : std::string("RIFF")) h.push_back(static_cast<std::uint8_t>(c));
    // This size leaves out the first 8 of the header's 44 bytes: 100 samples are 200 data bytes,
    // so it is 236.
    putLe(h, 36 + dataBytes, 4);
    for (char c : std::string("WAVEfmt ")) h.push_back(static_cast<std::uint8_t>(c));
    putLe(h, 16, 4);
    putLe(h, 1, 2);  // PCM
    putLe(h, 1, 2);  // mono
    putLe(h, static_cast<std::uint32_t>(sampleRate), 4);
    putLe(h, static_cast<std::uint32_t>(sampleRate) * 2, 4);
    putLe(h, 2, 2);
    putLe(h, 16, 2);
    for (char c : std::string("data")) h.push_back(static_cast<std::uint8_t>(c));
    putLe(h, dataBytes, 4);
    return h;
}

}  // namespace

WavWriter::WavWriter(const std::filesystem::path& file, int sampleRate)
    : out_(std::fopen(file.c_str(), "wb")), sampleRate_(sampleRate) {
    if (!out_) platform::fatal(file.string() + ": cannot create the sound file");
    const auto h = header(sampleRate, 0);
    std::fwrite(h.data(), 1, h.size(), out_);
}

WavWriter::~WavWriter() { finish(); }

void WavWriter::write(const float* samples, std::size_t count) {
    if (!out_) return;
    std::vector<std::uint8_t> bytes;
    bytes.reserve(count * 2);
    for (std::size_t i = 0; i < count; ++i) {
        const float s = std::clamp(samples[i], -1.0f, 1.0f);
        // Scaling by 32767 keeps both ends in range: -1.0 becomes -32767, whose bits 0x8001 are
        // stored as 01 80.
        putLe(bytes, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(s * 32767))), 2);
    }
    std::fwrite(bytes.data(), 1, bytes.size(), out_);
    samples_ += count;
}

void WavWriter::finish() {
    if (!out_) return;
    const auto h = header(sampleRate_, samples_);
    // The header's length does not depend on the count, so rewriting it leaves the samples after
    // it untouched.
    std::fseek(out_, 0, SEEK_SET);
    std::fwrite(h.data(), 1, h.size(), out_);
    std::fclose(out_);
    out_ = nullptr;
}

}  // namespace machine
