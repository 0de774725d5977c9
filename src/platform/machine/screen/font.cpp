#include "platform/machine/screen/font.h"

#include <charconv>
#include <fstream>
#include <string>
#include <unordered_map>

#include "platform/machine/text/shift_jis.h"
#include "platform/run.h"

namespace machine {
namespace {

struct Font {
    std::filesystem::path file;
    std::unordered_map<char32_t, Glyph> byCodePoint;
    // Glyphs already looked up, by the Shift-JIS bytes (lead byte high).
    std::unordered_map<std::uint16_t, const Glyph*> byShiftJis;
};

Font& font() {
    static Font f;
    return f;
}

const Glyph blankGlyph{};

// One line "XXXX:hex digits" with 32 digits (8 wide) or 64 (16 wide); false if it is not one.
bool parseLine(std::string_view line, char32_t& code, Glyph& glyph) {
    const auto colon = line.find(':');
    if (colon == std::string_view::npos) return false;
    unsigned long value = 0;
    if (std::from_chars(line.data(), line.data() + colon, value, 16).ptr != line.data() + colon) return false;
    std::string_view bits = line.substr(colon + 1);
    while (!bits.empty() && (bits.back() == '\r' || bits.back() == ' ')) bits.remove_suffix(1);
    const int digitsPerRow = bits.size() == 32 ? 2 : bits.size() == 64 ? 4 : 0;
    if (digitsPerRow == 0) return false;
    glyph.width = digitsPerRow * 4;
    for (int row = 0; row < 16; ++row) {
        const char* first = bits.data() + row * digitsPerRow;
        unsigned rowBits = 0;
        if (std::from_chars(first, first + digitsPerRow, rowBits, 16).ptr != first + digitsPerRow)
            return false;
        glyph.rows[row] = static_cast<std::uint16_t>(rowBits << (16 - glyph.width));
    }
    code = static_cast<char32_t>(value);
    return true;
}

}  // namespace

void loadFont(const std::filesystem::path& hexFile) {
    Font& f = font();
    if (f.file == hexFile && !f.byCodePoint.empty()) return;
    std::ifstream in(hexFile);
    if (!in) throw platform::FatalError("cannot read the font file " + hexFile.string());
    f.byCodePoint.clear();
    f.byShiftJis.clear();
    std::string line;
    while (std::getline(in, line)) {
        char32_t code = 0;
        Glyph glyph;
        if (parseLine(line, code, glyph)) f.byCodePoint[code] = glyph;
    }
    if (f.byCodePoint.empty()) throw platform::FatalError("no glyphs in the font file " + hexFile.string());
    f.file = hexFile;
}

const Glyph& glyphOf(std::string_view character) {
    if (character.empty()) return blankGlyph;
    const auto first = static_cast<unsigned char>(character[0]);
    if (first < 0x20 || first == 0x7F) return blankGlyph;
    std::uint16_t key = first;
    if (character.size() > 1)
        key = static_cast<std::uint16_t>(key << 8 | static_cast<unsigned char>(character[1]));
    Font& f = font();
    auto [it, inserted] = f.byShiftJis.try_emplace(key, &blankGlyph);
    if (inserted) {
        const char32_t code = codePointOf(character);
        const auto found = code == 0 ? f.byCodePoint.end() : f.byCodePoint.find(code);
        if (found != f.byCodePoint.end()) it->second = &found->second;
    }
    return *it->second;
}

}  // namespace machine
