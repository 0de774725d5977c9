// The interface's texts: every name in every language, each text inside its field, and the
// same marks to fill in both languages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/run.h"
#include "platform/text.h"
#include "screen/texts.h"
#include "support/test_machine.h"

namespace {

using platform::Language;

const Language languages[] = {Language::japanese, Language::english};

std::vector<std::string> rowsOf(const std::string& text) {
    std::vector<std::string> rows;
    std::size_t from = 0;
    for (std::size_t end; (end = text.find('\n', from)) != std::string::npos; from = end + 1)
        rows.push_back(text.substr(from, end - from));
    rows.push_back(text.substr(from));
    return rows;
}

// The columns of a Shift-JIS row, the marks to fill left out.
int columnsOf(std::string row) {
    for (std::size_t at; (at = row.find("{}")) != std::string::npos;) row.erase(at, 2);
    return static_cast<int>(row.size());
}

// What a language must keep of the other: the "{}" marks and the lengths of the "#" and "&"
// runs of a formatted print, in their order.
std::string fieldsOf(const std::string& text) {
    std::string fields;
    for (std::size_t i = 0; i < text.size(); i += platform::characterLength(text, i)) {
        if (text.compare(i, 2, "{}") == 0) fields += "{}";
        if (text[i] == '#' || text[i] == '&')
            fields += text[i];
        else if (!fields.empty() && fields.back() != ' ')
            fields += ' ';
    }
    return fields;
}

bool singleByteOnly(const std::string& text) {
    for (std::size_t i = 0; i < text.size(); i += platform::characterLength(text, i))
        if (platform::characterLength(text, i) == 2) return false;
    return true;
}

TEST(Texts, EveryNameHasATextInEveryLanguage) {
    for (Language language : languages) {
        const TextTable& table = textTable(language);
        for (std::size_t i = 0; i < textCount; ++i) {
            EXPECT_EQ(table[i].name, static_cast<Text>(i)) << i;
            ASSERT_NE(table[i].utf8, nullptr) << i;
            EXPECT_NE(std::string(table[i].utf8), "") << i;
        }
    }
}

TEST(Texts, EachTextFitsItsFieldAndKeepsItsMarks) {
    for (std::size_t i = 0; i < textCount; ++i) {
        const Text name = static_cast<Text>(i);
        const TextField field = textField(name);
        for (Language language : languages) {
            SCOPED_TRACE(textTable(language)[i].utf8);
            const std::vector<std::string> rows = rowsOf(text(language, name));
            EXPECT_LE(static_cast<int>(rows.size()), field.rows);
            for (const std::string& row : rows)
                EXPECT_LE(columnsOf(row), field.columns) << platform::toUtf8(row);
        }
        EXPECT_EQ(fieldsOf(text(Language::english, name)), fieldsOf(text(Language::japanese, name)))
            << textTable(Language::english)[i].utf8;
    }
}

TEST(Texts, EnglishTextsAreSingleByteThroughout) {
    for (std::size_t i = 0; i < textCount; ++i)
        EXPECT_TRUE(singleByteOnly(text(Language::english, static_cast<Text>(i)))) << englishTexts[i].utf8;
}

TEST(Texts, TheRunsLanguageIsAskedForAndItsMarksFilledInTurn) {
    {
        TestMachine machine({.language = Language::english});
        EXPECT_EQ(text(Text::inQsoWith, {"JA1ABC"}), "JA1ABC in QSO ");
        EXPECT_EQ(text(Text::todayIs, {"2026", "12", "5", "9", "05"}),
                  "Today is 2026/12/5 (year/month/day), and the time is 9:05.");
        // Marks beyond the values stay as they are; values beyond the marks are left out.
        EXPECT_EQ(text(Text::inQsoWith, {}), "{} in QSO ");
        EXPECT_EQ(text(Text::inQsoWith, {"A", "B"}), "A in QSO ");
    }
    TestMachine machine;
    EXPECT_EQ(text(Text::inQsoWith, {"JA1ABC"}), platform::sjis("JA1ABC と交信中 "));
}

}  // namespace
