// The compact glyph file the page draws with: any character the screen can be given is drawn
// from it as from Unifont itself, and the shipped texts and data have a glyph in it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "platform/machine/machine.h"
#include "platform/machine/screen/font.h"
#include "platform/run.h"
#include "platform/text.h"
#include "screen/texts.h"

namespace {

const std::filesystem::path unifont = machine::Config().fontFile;
const std::filesystem::path glyphFile = VELK_GLYPH_FILE;

// Every byte, and every lead byte with every byte after it: all the screen may be handed.
std::vector<std::string> everyCharacter() {
    std::vector<std::string> characters;
    for (int first = 0; first < 0x100; ++first) {
        characters.emplace_back(1, static_cast<char>(first));
        for (int second = 0; second < 0x100; ++second)
            characters.push_back({static_cast<char>(first), static_cast<char>(second)});
    }
    return characters;
}

std::vector<machine::Glyph> glyphsOf(const std::filesystem::path& font,
                                     const std::vector<std::string>& characters) {
    machine::loadFont(font);
    std::vector<machine::Glyph> glyphs;
    for (const auto& character : characters) glyphs.push_back(machine::glyphOf(character));
    return glyphs;
}

bool blank(const machine::Glyph& glyph) {
    for (const auto row : glyph.rows)
        if (row != 0) return false;
    return true;
}

// The characters of Shift-JIS text that should show something: not spaces or line ends.
std::vector<std::string> inkedCharacters(const std::string& text) {
    std::vector<std::string> characters;
    for (std::size_t i = 0; i < text.size();) {
        const std::string character = text.substr(i, platform::characterLength(text, i));
        if (static_cast<unsigned char>(character[0]) > ' ' && character != platform::sjis("　"))
            characters.push_back(character);
        i += character.size();
    }
    return characters;
}

std::string hexOf(const std::string& character) {
    constexpr const char* digits = "0123456789ABCDEF";
    std::string hex;
    for (const unsigned char byte : character) {
        hex += digits[byte >> 4];
        hex += digits[byte & 15];
    }
    return hex;
}

TEST(GlyphFile, DrawsEveryCharacterAsUnifont) {
    const auto characters = everyCharacter();
    const auto fromUnifont = glyphsOf(unifont, characters);
    const auto fromFile = glyphsOf(glyphFile, characters);
    int drawn = 0;
    for (std::size_t i = 0; i < characters.size(); ++i) {
        drawn += !blank(fromUnifont[i]);
        ASSERT_EQ(fromFile[i].width, fromUnifont[i].width) << hexOf(characters[i]);
        ASSERT_EQ(fromFile[i].rows, fromUnifont[i].rows) << hexOf(characters[i]);
    }
    // JIS X 0208 alone has some 6,900 characters.
    EXPECT_GT(drawn, 6900);
    machine::loadFont(unifont);
}

TEST(GlyphFile, HasAGlyphForEveryCharacterOfTheTextsAndTheShippedData) {
    std::vector<std::pair<std::string, std::string>> sources;  // where, Shift-JIS text
    for (const auto language : {platform::Language::japanese, platform::Language::english})
        for (std::size_t i = 0; i < textCount; ++i)
            sources.emplace_back("text " + std::to_string(i), text(language, static_cast<Text>(i)));
    for (const auto& entry : std::filesystem::recursive_directory_iterator(VELK_SHIPPED_DATA)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        sources.emplace_back(entry.path().string(), std::string{std::istreambuf_iterator<char>(in),
                                                                std::istreambuf_iterator<char>()});
    }
    machine::loadFont(glyphFile);
    std::map<std::string, std::string> missing;  // character, where it was first met
    for (const auto& [where, shiftJis] : sources)
        for (const auto& character : inkedCharacters(shiftJis))
            if (blank(machine::glyphOf(character))) missing.try_emplace(platform::toUtf8(character), where);
    for (const auto& [character, where] : missing)
        ADD_FAILURE() << "no glyph for " << character << " (" << where << ")";
    machine::loadFont(unifont);
}

}  // namespace
