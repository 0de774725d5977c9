// The element table, the two decode lists and wabun.dat. Patterns are written as "." for a
// dot and "-" for a dash; katakana are half-width, so each is one Shift-JIS byte.
#include "morse/tables.h"

#include <cmath>
#include <optional>
#include <sstream>
#include <string>

#include "platform/platform.h"
#include "state/core_state.h"
#include "state/data_file.h"

namespace {

struct ElementRow {
    const char* character;
    const char* pattern;
};

// In their order of definition. "+" and "!" share AR's elements, "(" and "&" KN's; the last
// eight rows are the program's own signs.
constexpr ElementRow elementRows[] = {
    {"A", ".-"},     {"B", "-..."},   {"C", "-.-."},   {"D", "-.."},   {"E", "."},      {"F", "..-."},
    {"G", "--."},    {"H", "...."},   {"I", ".."},     {"J", ".---"},  {"K", "-.-"},    {"L", ".-.."},
    {"M", "--"},     {"N", "-."},     {"O", "---"},    {"P", ".--."},  {"Q", "--.-"},   {"R", ".-."},
    {"S", "..."},    {"T", "-"},      {"U", "..-"},    {"V", "...-"},  {"W", ".--"},    {"X", "-..-"},
    {"Y", "-.--"},   {"Z", "--.."},   {"1", ".----"},  {"2", "..---"}, {"3", "...--"},  {"4", "....-"},
    {"5", "....."},  {"6", "-...."},  {"7", "--..."},  {"8", "---.."}, {"9", "----."},  {"0", "-----"},
    {"?", "..--.."}, {".", ".-.-.-"}, {",", "--..--"}, {"(", "-.--."}, {")", "-.--.-"}, {"-", "-....-"},
    {"+", ".-.-."},  {"=", "-...-"},  {"/", "-..-."},  {"!", ".-.-."}, {"%", "...-.-"}, {"&", "-.--."},
    {"ｲ", ".-"},     {"ﾛ", ".-.-"},   {"ﾊ", "-..."},   {"ﾆ", "-.-."},  {"ﾎ", "-.."},    {"ﾍ", "."},
    {"ﾄ", "..-.."},  {"ﾁ", "..-."},   {"ﾘ", "--."},    {"ﾇ", "...."},  {"ﾙ", "-.--."},  {"ｦ", ".---"},
    {"ﾜ", "-.-"},    {"ｶ", ".-.."},   {"ﾖ", "--"},     {"ﾀ", "-."},    {"ﾚ", "---"},    {"ｿ", "---."},
    {"ﾂ", ".--."},   {"ﾈ", "--.-"},   {"ﾅ", ".-."},    {"ﾗ", "..."},   {"ﾑ", "-"},      {"ｳ", "..-"},
    {"#", ".-..-"},  // the kana ヰ
    {"ﾉ", "..--"},   {"ｵ", ".-..."},  {"ｸ", "...-"},   {"ﾔ", ".--"},   {"ﾏ", "-..-"},   {"ｹ", "-.--"},
    {"ﾌ", "--.."},   {"ｺ", "----"},   {"ｴ", "-.---"},  {"ﾃ", ".-.--"}, {"ｱ", "--.--"},  {"ｻ", "-.-.-"},
    {"ｷ", "-.-.."},  {"ﾕ", "-..--"},  {"ﾒ", "-...-"},  {"ﾐ", "..-.-"}, {"ｼ", "--.-."},  {"ﾋ", "--..-"},
    {"ﾓ", "-..-."},  {"ｾ", ".---."},  {"ｽ", "---.-"},  {"ﾝ", ".-.-."}, {"ﾟ", "..--."},  {"ﾞ", ".."},
    {"ｰ", ".--.-"},  {"<", ".-.-.."}, {"@", "-..---"}, {"*", "...-."}, {"｢", "-.--.-"}, {"｣", ".-..-."},
};

struct DecodeEntry {
    const char* pattern;
    const char* half;
    const char* full;
};

constexpr DecodeEntry englishEntries[] = {
    {".", "E", "Ｅ"},     {"-", "T", "Ｔ"},     {"..", "I", "Ｉ"},     {".-", "A", "Ａ"},
    {"-.", "N", "Ｎ"},    {"--", "M", "Ｍ"},    {"...", "S", "Ｓ"},    {"..-", "U", "Ｕ"},
    {".-.", "R", "Ｒ"},   {".--", "W", "Ｗ"},   {"-..", "D", "Ｄ"},    {"-.-", "K", "Ｋ"},
    {"--.", "G", "Ｇ"},   {"---", "O", "Ｏ"},   {"....", "H", "Ｈ"},   {"...-", "V", "Ｖ"},
    {"..-.", "F", "Ｆ"},  {".-..", "L", "Ｌ"},  {".--.", "P", "Ｐ"},   {".---", "J", "Ｊ"},
    {"-...", "B", "Ｂ"},  {"-..-", "X", "Ｘ"},  {"-.-.", "C", "Ｃ"},   {"-.--", "Y", "Ｙ"},
    {"--..", "Z", "Ｚ"},  {"--.-", "Q", "Ｑ"},  {".....", "5", "５"},  {"....-", "4", "４"},
    {"...--", "3", "３"}, {"..---", "2", "２"}, {".-.-.", "AR", "AR"}, {".----", "1", "１"},
    {"-....", "6", "６"}, {"-..-.", "/", "／"}, {"-.--.", "KN", "KN"}, {"--...", "7", "７"},
    {"---..", "8", "８"}, {"----.", "9", "９"}, {"-----", "0", "０"},  {"..--..", "?", "？"},
};

// Read at 100 + the path's index while Japanese decoding is on. The long-vowel mark is here
// so that an operator who keys ｶｰﾄﾞ can ask for the station's card.
constexpr DecodeEntry wabunEntries[] = {
    {".", "ﾍ", "へ"},      {"-", "ﾑ", "ム"},      {"..", "ﾞ", "゛"},      {".-", "ｲ", "イ"},
    {"-.", "ﾀ", "タ"},     {"--", "ﾖ", "ヨ"},     {"...", "ﾗ", "ラ"},     {"..-", "ｳ", "ウ"},
    {".-.", "ﾅ", "ナ"},    {".--", "ﾔ", "ヤ"},    {"-..", "ﾎ", "ホ"},     {"-.-", "ﾜ", "ワ"},
    {"--.", "ﾘ", "リ"},    {"---", "ﾚ", "レ"},    {"....", "ﾇ", "ヌ"},    {"...-", "ｸ", "ク"},
    {"..-.", "ﾁ", "チ"},   {"..--", "ﾉ", "ノ"},   {".-..", "ｶ", "カ"},    {".-.-", "ﾛ", "ロ"},
    {".--.", "ﾂ", "ツ"},   {".---", "ｦ", "ヲ"},   {"-...", "ﾊ", "ハ"},    {"-..-", "ﾏ", "マ"},
    {"-.-.", "ﾆ", "ニ"},   {"-.--", "ｹ", "ケ"},   {"--..", "ﾌ", "フ"},    {"--.-", "ﾈ", "ネ"},
    {"---.", "ｿ", "ソ"},   {"----", "ｺ", "コ"},   {".....", "5", "５"},   {"....-", "4", "４"},
    {"...-.", "ﾗﾀ", "ﾗﾀ"}, {"...--", "3", "３"},  {"..-..", "ﾄ", "ト"},   {"..-.-", "ﾐ", "ミ"},
    {"..--.", "ﾟ", "゜"},  {"..---", "2", "２"},  {".-...", "ｵ", "オ"},   {".-..-", "#", "＃"},
    {".-.-.", "ﾝ", "ン"},  {".-.--", "ﾃ", "テ"},  {".--.-", "ｰ", "ー"},   {".---.", "ｾ", "セ"},
    {".----", "1", "１"},  {"-....", "6", "６"},  {"-...-", "ﾒ", "メ"},   {"-..-.", "ﾓ", "モ"},
    {"-..--", "ﾕ", "ユ"},  {"-.-..", "ｷ", "キ"},  {"-.-.-", "ｻ", "サ"},   {"-.--.", "ﾙ", "ル"},
    {"-.---", "ｴ", "エ"},  {"--...", "7", "７"},  {"--..-", "ﾋ", "ヒ"},   {"--.-.", "ｼ", "シ"},
    {"--.--", "ｱ", "ア"},  {"---..", "8", "８"},  {"---.-", "ｽ", "ス"},   {"----.", "9", "９"},
    {"-----", "0", "０"},  {"..--..", "?", "？"}, {".-..-.", ")", "）"},  {".-.-..", "｣", "」"},
    {".-.-.-", ".", "．"}, {".----.", "|", "｜"}, {"-..---", "ﾎﾚ", "ﾎﾚ"}, {"-.-.-.", ".", "．"},
};

constexpr int terminatorIndex = 257;  // "OWARI" closes the lists

void putEntry(CoreState& s, int index, const char* half, const char* full) {
    s.decodeListHalf[index] = platform::sjis(half);
    s.decodeListFull[index] = platform::sjis(full);
}

void fillDecodeLists(CoreState& s) {
    for (int i = 0; i < static_cast<int>(s.decodeListHalf.size()); ++i) {
        const bool signless = i >= 1 && i < terminatorIndex;
        s.decodeListHalf[i] = signless ? "-" : "";
        s.decodeListFull[i] = signless ? platform::sjis("－") : "";
    }
    putEntry(s, 0, " ", "  ");
    for (const DecodeEntry& e : englishEntries) putEntry(s, treeIndex(e.pattern), e.half, e.full);
    putEntry(s, wabunTreeOffset, " ", "　 ");
    for (const DecodeEntry& e : wabunEntries)
        putEntry(s, wabunTreeOffset + treeIndex(e.pattern), e.half, e.full);
    putEntry(s, morse_sign::hh, "HH", "HH");  // found in either mode
    putEntry(s, terminatorIndex, "OWARI", "OWARI");
    s.maxDecodeIndex = terminatorIndex - 1;
}

void fillElementTable(CoreState& s) {
    for (auto& row : s.elementTable) row.fill(0);
    for (const ElementRow& r : elementRows) {
        const std::string& code = platform::sjis(r.character);
        auto& row = s.elementTable[static_cast<unsigned char>(code[0])];
        int slot = 1;
        for (const char* p = r.pattern; *p; ++p) row[slot++] = *p == '.' ? 1 : 3;
    }
}

const char* const wabunFile = "wabun.dat";

[[noreturn]] void wabunFault(const std::string& what) {
    platform::fatal(platform::systemPath(wabunFile) + ": " + what);
}

void requireItem(int record, const std::string& field) {
    if (platform::atEndOfFile())
        wabunFault("record " + std::to_string(record) + ", " + field + ": the file ends here");
}

}  // namespace

void loadMorseTables(CoreState& s) {
    fillDecodeLists(s);
    fillElementTable(s);
}

void loadWabunTexts(CoreState& s) {
    const int capacity = static_cast<int>(s.wabunTexts.size()) - 1;
    platform::openInput(wabunFile);
    if (platform::atEndOfFile()) wabunFault("the record count is missing");
    const std::optional<double> count = readDataNumberItem(wabunFile, "the record count");
    if (!count) wabunFault("the record count is not a number");
    if (*count < 0 || *count > capacity || *count != std::floor(*count))
        wabunFault("the record count " + (std::ostringstream() << *count).str() +
                   " is not a whole number from 0 to " + std::to_string(capacity));
    s.wabunTextCount = static_cast<int>(*count);
    for (int record = 1; record <= s.wabunTextCount; ++record) {
        requireItem(record, "number");
        platform::readItem();
        for (int text = 1; text <= 4; ++text) {
            requireItem(record, "text " + std::to_string(text));
            s.wabunTexts[record][text] = platform::readItem();
        }
    }
    platform::close();
}
