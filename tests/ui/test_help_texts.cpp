// The help pages' texts against the tables the game keys and reads by.
#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <sstream>
#include <string>

#include "platform/run.h"
#include "platform/text.h"
#include "screen/texts.h"
#include "state/core_state.h"
#include "support/morse_tables.h"

namespace {

// The kana's Morse as the game keys it, a code a character, as ".-.. .--.-".
std::string morseOf(const CoreState& s, const std::string& kana) {
    std::string codes;
    for (const char c : kana) {
        if (!codes.empty()) codes += ' ';
        for (int slot = 1; slot <= 6; ++slot)
            if (const int e = s.data->elementTable[static_cast<unsigned char>(c)][slot]; e != 0)
                codes += e == 1 ? '.' : '-';
    }
    return codes;
}

}  // namespace

// The wabun words of the English help, each in Latin letters, kana and Morse: the Morse is
// the game's own for those kana.
TEST(HelpTexts, TheEnglishWabunWordsHaveTheirKanasMorse) {
    auto state = std::make_unique<CoreState>();
    state->data = &builtMorseTables();
    // Shift-JIS, where each half-width kana is one byte.
    const std::string& page = text(platform::Language::english, Text::helpMoreToPlay);
    const std::regex word(R"(^    ([A-Z-]+) +(\S+) +([.\- ]+?)  )");
    int words = 0;
    std::istringstream rows(page);
    for (std::string row; std::getline(rows, row);) {
        std::smatch m;
        if (!std::regex_search(row, m, word)) continue;
        ++words;
        std::string shown = m[3].str();
        shown.erase(shown.find_last_not_of(' ') + 1);
        EXPECT_EQ(shown, morseOf(*state, m[2].str())) << m[1];
    }
    EXPECT_EQ(words, 6) << platform::toUtf8(page);
}
