// The samples of a 16-bit mono WAV file as the headless machine writes it.
#pragma once

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

inline std::vector<std::int16_t> wavSamples(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
    constexpr std::size_t header = 44;
    if (bytes.size() < header) return {};
    std::vector<std::int16_t> samples((bytes.size() - header) / 2);
    std::memcpy(samples.data(), bytes.data() + header, samples.size() * 2);
    return samples;
}
