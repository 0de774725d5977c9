// Glyphs of the text grid, 8x16 half-width and 16x16 full-width: from a GNU Unifont .hex file,
// or from the compact file the build makes of it (cmake/glyph_file.py) for the web page.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string_view>

namespace machine {

struct Glyph {
    int width = 8;                         // 8 or 16 pixels
    std::array<std::uint16_t, 16> rows{};  // top to bottom; the leftmost pixel is bit 15
};

// Reads the font once; a later call with the same file keeps what was read.
void loadFont(const std::filesystem::path& file);

// The glyph of one Shift-JIS character (one or two bytes); a blank glyph for control bytes
// and for characters the font lacks.
const Glyph& glyphOf(std::string_view character);

}  // namespace machine
