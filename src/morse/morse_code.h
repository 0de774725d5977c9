// The Morse code of the game, one table for the stations' sender, the decoder and the
// scripts: a row for each character as the game writes it (UTF-8, the kana half-width), its
// pattern ("." a dot, "-" a dash), the full-width form the operator-text area shows when it is
// read, and the uses that take it. Where the stations' texts write a sign with a character of
// their own ("!" for AR, "@" for ホレ) or the readings and the scripts part, each has its row.
#pragma once

#include <array>
#include <string_view>

struct MorseCodeRow {
    std::string_view character;
    std::string_view pattern;
    std::string_view shown;  // read: the operator-text area's form
    unsigned uses;
};

namespace morse_use {
inline constexpr unsigned sent = 1;      // the stations' sender keys it
inline constexpr unsigned english = 2;   // the decoder reads it with wabun off
inline constexpr unsigned wabun = 4;     // the decoder reads it with wabun on
inline constexpr unsigned scripted = 8;  // a script's morse line keys it
inline constexpr unsigned sign = 16;     // a script keys it as <NAME>
}  // namespace morse_use

namespace morse_code_table {
using namespace morse_use;

// The table keeps its rows as written, a character to a row.
// clang-format off
inline constexpr MorseCodeRow rows[] = {
    // Letters
    {"A", ".-", "Ａ", sent | english | scripted},
    {"B", "-...", "Ｂ", sent | english | scripted},
    {"C", "-.-.", "Ｃ", sent | english | scripted},
    {"D", "-..", "Ｄ", sent | english | scripted},
    {"E", ".", "Ｅ", sent | english | scripted},
    {"F", "..-.", "Ｆ", sent | english | scripted},
    {"G", "--.", "Ｇ", sent | english | scripted},
    {"H", "....", "Ｈ", sent | english | scripted},
    {"I", "..", "Ｉ", sent | english | scripted},
    {"J", ".---", "Ｊ", sent | english | scripted},
    {"K", "-.-", "Ｋ", sent | english | scripted},
    {"L", ".-..", "Ｌ", sent | english | scripted},
    {"M", "--", "Ｍ", sent | english | scripted},
    {"N", "-.", "Ｎ", sent | english | scripted},
    {"O", "---", "Ｏ", sent | english | scripted},
    {"P", ".--.", "Ｐ", sent | english | scripted},
    {"Q", "--.-", "Ｑ", sent | english | scripted},
    {"R", ".-.", "Ｒ", sent | english | scripted},
    {"S", "...", "Ｓ", sent | english | scripted},
    {"T", "-", "Ｔ", sent | english | scripted},
    {"U", "..-", "Ｕ", sent | english | scripted},
    {"V", "...-", "Ｖ", sent | english | scripted},
    {"W", ".--", "Ｗ", sent | english | scripted},
    {"X", "-..-", "Ｘ", sent | english | scripted},
    {"Y", "-.--", "Ｙ", sent | english | scripted},
    {"Z", "--..", "Ｚ", sent | english | scripted},
    // Figures
    {"1", ".----", "１", sent | english | wabun | scripted},
    {"2", "..---", "２", sent | english | wabun | scripted},
    {"3", "...--", "３", sent | english | wabun | scripted},
    {"4", "....-", "４", sent | english | wabun | scripted},
    {"5", ".....", "５", sent | english | wabun | scripted},
    {"6", "-....", "６", sent | english | wabun | scripted},
    {"7", "--...", "７", sent | english | wabun | scripted},
    {"8", "---..", "８", sent | english | wabun | scripted},
    {"9", "----.", "９", sent | english | wabun | scripted},
    {"0", "-----", "０", sent | english | wabun | scripted},
    // Punctuation
    {"?", "..--..", "？", sent | english | wabun | scripted},
    {".", ".-.-.-", "．", sent | wabun | scripted},
    {",", "--..--", "", sent | scripted},
    {"(", "-.--.", "", sent | scripted},
    {")", "-.--.-", "", sent | scripted},
    {"-", "-....-", "", sent | scripted},
    {"+", ".-.-.", "", sent | scripted},
    {"=", "-...-", "", sent | scripted},
    {"/", "-..-.", "／", sent | english | scripted},
    // Signs as the stations' texts write them
    {"!", ".-.-.", "", sent},
    {"%", "...-.-", "", sent},
    {"&", "-.--.", "", sent},
    {"<", ".-.-..", "", sent},
    {"@", "-..---", "", sent},
    {"*", "...-.", "", sent},
    {"｢", "-.--.-", "", sent},
    {"｣", ".-..-.", "", sent},
    // Punctuation only scripts key
    {"'", ".----.", "", scripted},
    {"!", "-.-.--", "", scripted},
    {"&", ".-...", "", scripted},
    {":", "---...", "", scripted},
    {";", "-.-.-.", "", scripted},
    {"_", "..--.-", "", scripted},
    {"$", "...-..-", "", scripted},
    {"@", ".--.-.", "", scripted},
    {"\"", ".-..-.", "", scripted},
    // Prosigns and the signs of wabun
    {"AR", ".-.-.", "AR", english | sign},
    {"KN", "-.--.", "KN", english | sign},
    {"ﾗﾀ", "...-.", "ﾗﾀ", wabun},
    {"ﾎﾚ", "-..---", "ﾎﾚ", wabun},
    {"SK", "...-.-", "", sign},
    {"HH", "........", "", sign},
    {"HO", "-..---", "", sign},
    {"RA", "...-.", "", sign},
    // Kana
    {"#", ".-..-", "＃", sent | wabun},  // the kana ヰ
    {"ｲ", ".-", "イ", sent | wabun | scripted},
    {"ﾛ", ".-.-", "ロ", sent | wabun | scripted},
    {"ﾊ", "-...", "ハ", sent | wabun | scripted},
    {"ﾆ", "-.-.", "ニ", sent | wabun | scripted},
    {"ﾎ", "-..", "ホ", sent | wabun | scripted},
    {"ﾍ", ".", "へ", sent | wabun | scripted},
    {"ﾄ", "..-..", "ト", sent | wabun | scripted},
    {"ﾁ", "..-.", "チ", sent | wabun | scripted},
    {"ﾘ", "--.", "リ", sent | wabun | scripted},
    {"ﾇ", "....", "ヌ", sent | wabun | scripted},
    {"ﾙ", "-.--.", "ル", sent | wabun | scripted},
    {"ｦ", ".---", "ヲ", sent | wabun | scripted},
    {"ﾜ", "-.-", "ワ", sent | wabun | scripted},
    {"ｶ", ".-..", "カ", sent | wabun | scripted},
    {"ﾖ", "--", "ヨ", sent | wabun | scripted},
    {"ﾀ", "-.", "タ", sent | wabun | scripted},
    {"ﾚ", "---", "レ", sent | wabun | scripted},
    {"ｿ", "---.", "ソ", sent | wabun | scripted},
    {"ﾂ", ".--.", "ツ", sent | wabun | scripted},
    {"ﾈ", "--.-", "ネ", sent | wabun | scripted},
    {"ﾅ", ".-.", "ナ", sent | wabun | scripted},
    {"ﾗ", "...", "ラ", sent | wabun | scripted},
    {"ﾑ", "-", "ム", sent | wabun | scripted},
    {"ｳ", "..-", "ウ", sent | wabun | scripted},
    {"ﾉ", "..--", "ノ", sent | wabun | scripted},
    {"ｵ", ".-...", "オ", sent | wabun | scripted},
    {"ｸ", "...-", "ク", sent | wabun | scripted},
    {"ﾔ", ".--", "ヤ", sent | wabun | scripted},
    {"ﾏ", "-..-", "マ", sent | wabun | scripted},
    {"ｹ", "-.--", "ケ", sent | wabun | scripted},
    {"ﾌ", "--..", "フ", sent | wabun | scripted},
    {"ｺ", "----", "コ", sent | wabun | scripted},
    {"ｴ", "-.---", "エ", sent | wabun | scripted},
    {"ﾃ", ".-.--", "テ", sent | wabun | scripted},
    {"ｱ", "--.--", "ア", sent | wabun | scripted},
    {"ｻ", "-.-.-", "サ", sent | wabun | scripted},
    {"ｷ", "-.-..", "キ", sent | wabun | scripted},
    {"ﾕ", "-..--", "ユ", sent | wabun | scripted},
    {"ﾒ", "-...-", "メ", sent | wabun | scripted},
    {"ﾐ", "..-.-", "ミ", sent | wabun | scripted},
    {"ｼ", "--.-.", "シ", sent | wabun | scripted},
    {"ﾋ", "--..-", "ヒ", sent | wabun | scripted},
    {"ﾓ", "-..-.", "モ", sent | wabun | scripted},
    {"ｾ", ".---.", "セ", sent | wabun | scripted},
    {"ｽ", "---.-", "ス", sent | wabun | scripted},
    {"ﾝ", ".-.-.", "ン", sent | wabun | scripted},
    {"ﾟ", "..--.", "゜", sent | wabun | scripted},
    {"ﾞ", "..", "゛", sent | wabun | scripted},
    // The long-vowel mark is read so that an operator who keys ｶｰﾄﾞ can ask for the card.
    {"ｰ", ".--.-", "ー", sent | wabun | scripted},
    // Wabun punctuation as read
    {")", ".-..-.", "）", wabun},
    {"｣", ".-.-..", "」", wabun | scripted},
    {"|", ".----.", "｜", wabun},
    {".", "-.-.-.", "．", wabun},
    {"､", ".-.-.-", "", scripted},
    {"｡", ".-.-..", "", scripted},
    // The small kana, keyed as the full-size ones
    {"ｧ", "--.--", "", scripted},
    {"ｨ", ".-", "", scripted},
    {"ｩ", "..-", "", scripted},
    {"ｪ", "-.---", "", scripted},
    {"ｫ", ".-...", "", scripted},
    {"ｬ", ".--", "", scripted},
    {"ｭ", "-..--", "", scripted},
    {"ｮ", "--", "", scripted},
    {"ｯ", ".--.", "", scripted},
};
// clang-format on

}  // namespace morse_code_table

inline constexpr auto& morseCode = morse_code_table::rows;

// The pattern of a prosign by its name ("AR"), as a script keys it.
constexpr std::string_view signPattern(std::string_view name) {
    for (const MorseCodeRow& row : morseCode)
        if ((row.uses & morse_use::sign) != 0 && row.character == name) return row.pattern;
    return {};
}
