/*
 * Looks up the program's texts by name, in the current or a given language, and fills in their
 * placeholders. The name's numeric value is the index into both the language tables and the field
 * widths, so order matters throughout. The forms of text() build on each other: filling starts
 * from the converted string of the current language.
 */
#include "ui/texts.h"

namespace {

struct NamedField {
    Text name;
    TextField field;
};

constexpr std::array<NamedField, textCount> fields = {{
    {Text::windowTitle, {40}},
    {Text::startTitle, {33}},
    {Text::todayIs, {56}},
    {Text::useClockDate, {37}},
    {Text::askYear, {49}},
    {Text::askMonth, {51}},
    {Text::askDay, {51}},
    {Text::askHour, {59}},
    {Text::loadingData, {55}},
    {Text::readingCountryList, {55}},
    {Text::readingPropagation, {55}},
    {Text::readingRecord, {54}},
    {Text::readingWabunTexts, {52}},
    {Text::propagationError, {45}},
    {Text::mainTitle, {29}},
    {Text::speedLabel, {20}},
    {Text::speedField, {22}},
    {Text::dateField, {18}},
    {Text::clockField, {16}},
    {Text::keysSpeed, {15}},
    {Text::keysRestWabun, {61}},
    {Text::keysRestEnglish, {61}},
    {Text::keysRestEnglishDimmed, {61}},
    {Text::inQsoWith, {10}},
    {Text::stormQuestion, {32}},
    {Text::callSignQuestion, {41}},
    {Text::noCallSign, {24}},
    {Text::callBadCharacter, {52}},
    {Text::callLength, {34}},
    {Text::callIsTemplate, {48}},
    {Text::driveNotLetter, {42}},
}};

// Runs at compile time, so a row out of place or with a zero width stops the build. textField()
// relies on this: useClockDate has value 3 and must be fields[3].
constexpr bool fieldsInOrder() {
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (fields[i].name != static_cast<Text>(i) || fields[i].field.columns == 0) return false;
    return true;
}
static_assert(fieldsInOrder(), "a text's field is missing or out of order");

}  // namespace

TextField textField(Text name) { return fields[static_cast<std::size_t>(name)].field; }

const TextTable& textTable(platform::Language language) {
    return language == platform::Language::english ? englishTexts : japaneseTexts;
}

const std::string& text(platform::Language language, Text name) {
    return platform::sjis(textTable(language)[static_cast<std::size_t>(name)].utf8);
}

const std::string& text(Text name) { return text(platform::language(), name); }

// Values replace "{}" from left to right: "A{}B" with "7" gives "A7B". Once the values run out, a
// remaining "{}" is copied as it stands; surplus values are ignored.
std::string text(Text name, std::initializer_list<std::string_view> values) {
    const std::string& pattern = text(name);
    const auto* value = values.begin();
    std::string filled;
    // Character by character: the second byte of a double-byte character may be a "{".
    for (std::size_t i = 0; i < pattern.size();) {
        if (value != values.end() && pattern.compare(i, 2, "{}") == 0) {
            // The value goes straight to the output and is not scanned, so a "{}" inside it stays.
            filled += *value++;
            i += 2;
            continue;
        }
        const std::size_t length = platform::characterLength(pattern, i);
        filled.append(pattern, i, length);
        i += length;
    }
    return filled;
}
