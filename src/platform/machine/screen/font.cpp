#include "platform/machine/screen/font.h"

#include <charconv>
#include <fstream>
#include <iterator>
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

// The first line of the compact form the build makes of the glyphs the game can draw.
constexpr std::string_view compactHeader = "VELK glyphs 1\n";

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

// Unifont's own form: a line per glyph; other lines are passed over.
void readHex(std::string_view text, std::unordered_map<char32_t, Glyph>& glyphs) {
    while (!text.empty()) {
        const auto end = text.find('\n');
        char32_t code = 0;
        Glyph glyph;
        if (parseLine(text.substr(0, end), code, glyph)) glyphs[code] = glyph;
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
}

// Glyph after glyph: the code point in 3 bytes, high first; the width, 8 or 16; 16 rows of
// width / 8 bytes, the leftmost pixel in the high bit. False where that breaks off or a width is
// neither.
bool readCompact(std::string_view bytes, std::unordered_map<char32_t, Glyph>& glyphs) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    while (!bytes.empty()) {
        if (bytes.size() < 4) return false;
        Glyph glyph;
        glyph.width = byte(3);
        const std::size_t rowBytes = static_cast<std::size_t>(glyph.width / 8);
        if ((glyph.width != 8 && glyph.width != 16) || bytes.size() < 4 + 16 * rowBytes) return false;
        for (std::size_t row = 0; row < 16; ++row) {
            const std::size_t at = 4 + row * rowBytes;
            const unsigned bits = rowBytes == 1 ? byte(at) << 8 : byte(at) << 8 | byte(at + 1);
            glyph.rows[row] = static_cast<std::uint16_t>(bits);
        }
        glyphs[static_cast<char32_t>(byte(0) << 16 | byte(1) << 8 | byte(2))] = glyph;
        bytes.remove_prefix(4 + 16 * rowBytes);
    }
    return true;
}

}  // namespace

void loadFont(const std::filesystem::path& file) {
    Font& f = font();
    if (f.file == file && !f.byCodePoint.empty()) return;
    std::ifstream in(file, std::ios::binary);
    if (!in) throw platform::FatalError("cannot read the font file " + file.string());
    const std::string content{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    f.byCodePoint.clear();
    f.byShiftJis.clear();
    if (!content.starts_with(compactHeader)) {
        readHex(content, f.byCodePoint);
    } else if (!readCompact(std::string_view(content).substr(compactHeader.size()), f.byCodePoint)) {
        f.byCodePoint.clear();
        throw platform::FatalError("the font file " + file.string() + " is cut short or damaged");
    }
    if (f.byCodePoint.empty()) throw platform::FatalError("no glyphs in the font file " + file.string());
    f.file = file;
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
