// The Morse tables against the codes as an operator knows them, written out here on their own
// (International Morse, ITU-R M.1677-1, and the wabun code), and the two decode lists against
// their index numbers.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "morse/tables.h"
#include "platform/text.h"
#include "state/core_state.h"

namespace {

using platform::sjis;

// Checks the loaded Morse tables in both directions: the elements sent for a character, and the
// text decoded from a run of elements. The expected data stands in four lists, two spelled as "di"
// and "dah", one as raw slots and one as decode entries. The fixture loads a fresh set of tables
// before each test, and the tests compare its rows with those lists. The last test joins both
// halves: it turns a sending row into a decode index and looks up what comes back.
struct Code {
    const char* character;  // UTF-8
    const char* elements;   // "di" for a dot, "dah" for a dash, blank separated
};

// Slots 1..6 as the sender reads them.
std::array<int, 7> slotsOf(const std::string& elements) {
    // Value-initialised, so slot 0 and the slots after the last element stay 0. "di dah" gives {0,
    // 1, 3, 0, 0, 0, 0}.
    std::array<int, 7> slots{};
    int slot = 1;
    std::size_t at = 0;
    while (at < elements.size()) {
        // On the last word find returns npos, which min cuts to the string's length; at then
        // becomes length + 1 and ends the loop.
        const std::size_t end = std::min(elements.find(' ', at), elements.size());
        // Any word other than "di" counts as a dash. The array has room for six elements, so a
        // seventh word would write past its end.
        slots[slot++] = elements.compare(at, end - at, "di") == 0 ? 1 : 3;
        at = end + 1;
    }
    return slots;
}

// The tables keep their rows as written, a group to a row.
// clang-format off
const std::vector<Code> international = {
    {"A", "di dah"}, {"B", "dah di di di"}, {"C", "dah di dah di"}, {"D", "dah di di"},
    {"E", "di"}, {"F", "di di dah di"}, {"G", "dah dah di"}, {"H", "di di di di"},
    {"I", "di di"}, {"J", "di dah dah dah"}, {"K", "dah di dah"}, {"L", "di dah di di"},
    {"M", "dah dah"}, {"N", "dah di"}, {"O", "dah dah dah"}, {"P", "di dah dah di"},
    {"Q", "dah dah di dah"}, {"R", "di dah di"}, {"S", "di di di"}, {"T", "dah"},
    {"U", "di di dah"}, {"V", "di di di dah"}, {"W", "di dah dah"}, {"X", "dah di di dah"},
    {"Y", "dah di dah dah"}, {"Z", "dah dah di di"},
    {"1", "di dah dah dah dah"}, {"2", "di di dah dah dah"}, {"3", "di di di dah dah"},
    {"4", "di di di di dah"}, {"5", "di di di di di"}, {"6", "dah di di di di"},
    {"7", "dah dah di di di"}, {"8", "dah dah dah di di"}, {"9", "dah dah dah dah di"},
    {"0", "dah dah dah dah dah"},
    {"?", "di di dah dah di di"}, {".", "di dah di dah di dah"}, {",", "dah dah di di dah dah"},
    {"(", "dah di dah dah di"}, {")", "dah di dah dah di dah"}, {"-", "dah di di di di dah"},
    {"+", "di dah di dah di"}, {"=", "dah di di di dah"}, {"/", "dah di di dah di"},
};

// Half-width katakana, one byte each in Shift-JIS. That set has no ヰ, so its code is listed under
// "#". The voicing marks are characters of their own, with their own codes.
const std::vector<Code> wabun = {
    {"ｲ", "di dah"}, {"ﾛ", "di dah di dah"}, {"ﾊ", "dah di di di"}, {"ﾆ", "dah di dah di"},
    {"ﾎ", "dah di di"}, {"ﾍ", "di"}, {"ﾄ", "di di dah di di"}, {"ﾁ", "di di dah di"},
    {"ﾘ", "dah dah di"}, {"ﾇ", "di di di di"}, {"ﾙ", "dah di dah dah di"}, {"ｦ", "di dah dah dah"},
    {"ﾜ", "dah di dah"}, {"ｶ", "di dah di di"}, {"ﾖ", "dah dah"}, {"ﾀ", "dah di"},
    {"ﾚ", "dah dah dah"}, {"ｿ", "dah dah dah di"}, {"ﾂ", "di dah dah di"}, {"ﾈ", "dah dah di dah"},
    {"ﾅ", "di dah di"}, {"ﾗ", "di di di"}, {"ﾑ", "dah"}, {"ｳ", "di di dah"},
    {"#", "di dah di di dah"},  // ヰ
    {"ﾉ", "di di dah dah"}, {"ｵ", "di dah di di di"}, {"ｸ", "di di di dah"}, {"ﾔ", "di dah dah"},
    {"ﾏ", "dah di di dah"}, {"ｹ", "dah di dah dah"}, {"ﾌ", "dah dah di di"},
    {"ｺ", "dah dah dah dah"}, {"ｴ", "dah di dah dah dah"}, {"ﾃ", "di dah di dah dah"},
    {"ｱ", "dah dah di dah dah"}, {"ｻ", "dah di dah di dah"}, {"ｷ", "dah di dah di di"},
    {"ﾕ", "dah di di dah dah"}, {"ﾒ", "dah di di di dah"}, {"ﾐ", "di di dah di dah"},
    {"ｼ", "dah dah di dah di"}, {"ﾋ", "dah dah di di dah"}, {"ﾓ", "dah di di dah di"},
    {"ｾ", "di dah dah dah di"}, {"ｽ", "dah dah dah di dah"}, {"ﾝ", "di dah di dah di"},
    {"ﾟ", "di di dah dah di"}, {"ﾞ", "di di"}, {"ｰ", "di dah dah di dah"},
};

// The program's own signs, slot by slot.
struct Sign {
    const char* character;
    // Same layout as an element table row: slot 0 unused, 1 for a dot, 3 for a dash, 0 after the
    // end.
    std::array<int, 7> slots;
};
const std::vector<Sign> ownSigns = {
    {"!", {0, 1, 3, 1, 3, 1, 0}}, {"%", {0, 1, 1, 1, 3, 1, 3}}, {"&", {0, 3, 1, 3, 3, 1, 0}},
    {"@", {0, 3, 1, 1, 3, 3, 3}}, {"*", {0, 1, 1, 1, 3, 1, 0}}, {"<", {0, 1, 3, 1, 3, 1, 1}},
    {"｢", {0, 3, 1, 3, 3, 1, 3}}, {"｣", {0, 1, 3, 1, 1, 3, 1}},
};

struct Entry {
    // Position in a binary tree rooted at 0, where a dot leads from i to 2i + 1 and a dash to 2i +
    // 2. Japanese entries sit 100 higher: a single dot is 1 for E and 101 for ﾍ.
    int index;
    const char* half;
    const char* full;
};

// Some entries are runs of two characters sent without a gap: ﾗ (di di di) and ﾀ (dah di) together
// walk 1, 3, 7, 16, 33 and so stand at 133.
const std::vector<Entry> decodeEntries = {
    {0, " ", "  "}, {1, "E", "Ｅ"}, {2, "T", "Ｔ"}, {3, "I", "Ｉ"}, {4, "A", "Ａ"}, {5, "N", "Ｎ"},
    {6, "M", "Ｍ"}, {7, "S", "Ｓ"}, {8, "U", "Ｕ"}, {9, "R", "Ｒ"}, {10, "W", "Ｗ"}, {11, "D", "Ｄ"},
    {12, "K", "Ｋ"}, {13, "G", "Ｇ"}, {14, "O", "Ｏ"}, {15, "H", "Ｈ"}, {16, "V", "Ｖ"},
    {17, "F", "Ｆ"}, {19, "L", "Ｌ"}, {21, "P", "Ｐ"}, {22, "J", "Ｊ"}, {23, "B", "Ｂ"},
    {24, "X", "Ｘ"}, {25, "C", "Ｃ"}, {26, "Y", "Ｙ"}, {27, "Z", "Ｚ"}, {28, "Q", "Ｑ"},
    {31, "5", "５"}, {32, "4", "４"}, {34, "3", "３"}, {38, "2", "２"}, {41, "AR", "AR"},
    {46, "1", "１"}, {47, "6", "６"}, {49, "/", "／"}, {53, "KN", "KN"}, {55, "7", "７"},
    {59, "8", "８"}, {61, "9", "９"}, {62, "0", "０"}, {75, "?", "？"},
    {100, " ", "　 "},
    {101, "ﾍ", "へ"}, {102, "ﾑ", "ム"}, {103, "ﾞ", "゛"}, {104, "ｲ", "イ"}, {105, "ﾀ", "タ"},
    {106, "ﾖ", "ヨ"}, {107, "ﾗ", "ラ"}, {108, "ｳ", "ウ"}, {109, "ﾅ", "ナ"}, {110, "ﾔ", "ヤ"},
    {111, "ﾎ", "ホ"}, {112, "ﾜ", "ワ"}, {113, "ﾘ", "リ"}, {114, "ﾚ", "レ"}, {115, "ﾇ", "ヌ"},
    {116, "ｸ", "ク"}, {117, "ﾁ", "チ"}, {118, "ﾉ", "ノ"}, {119, "ｶ", "カ"}, {120, "ﾛ", "ロ"},
    {121, "ﾂ", "ツ"}, {122, "ｦ", "ヲ"}, {123, "ﾊ", "ハ"}, {124, "ﾏ", "マ"}, {125, "ﾆ", "ニ"},
    {126, "ｹ", "ケ"}, {127, "ﾌ", "フ"}, {128, "ﾈ", "ネ"}, {129, "ｿ", "ソ"}, {130, "ｺ", "コ"},
    {131, "5", "５"}, {132, "4", "４"}, {133, "ﾗﾀ", "ﾗﾀ"}, {134, "3", "３"}, {135, "ﾄ", "ト"},
    {136, "ﾐ", "ミ"}, {137, "ﾟ", "゜"}, {138, "2", "２"}, {139, "ｵ", "オ"}, {140, "#", "＃"},
    {141, "ﾝ", "ン"}, {142, "ﾃ", "テ"}, {144, "ｰ", "ー"}, {145, "ｾ", "セ"}, {146, "1", "１"}, {147, "6", "６"},
    {148, "ﾒ", "メ"}, {149, "ﾓ", "モ"}, {150, "ﾕ", "ユ"}, {151, "ｷ", "キ"}, {152, "ｻ", "サ"},
    {153, "ﾙ", "ル"}, {154, "ｴ", "エ"}, {155, "7", "７"}, {156, "ﾋ", "ヒ"}, {157, "ｼ", "シ"},
    {158, "ｱ", "ア"}, {159, "8", "８"}, {160, "ｽ", "ス"}, {161, "9", "９"}, {162, "0", "０"},
    {175, "?", "？"}, {181, ")", "）"}, {183, "｣", "」"}, {184, ".", "．"}, {193, "|", "｜"},
    {202, "ﾎﾚ", "ﾎﾚ"}, {205, ".", "．"}, {255, "HH", "HH"}, {257, "OWARI", "OWARI"},
};
// clang-format on

class MorseTables : public testing::Test {
protected:
    void SetUp() override { loadMorseTables(data); }
    // The cast keeps katakana bytes, 0xA1 and up, from becoming negative row numbers where char is
    // signed. Only the first byte is used, and at(0) throws on an empty string.
    int code(const char* utf8) { return static_cast<unsigned char>(sjis(utf8).at(0)); }
    // The decode-tree index of a character's elements in the element table.
    int pathIndex(const char* utf8) {
        // For C, dah di dah di, the index goes 0, 2, 5, 12, 25, and entry 25 is C. A row without
        // elements gives 0.
        int index = 0;
        // The first empty slot ends the code; the bound of 6 covers codes that fill the whole row.
        for (int slot = 1; slot <= 6 && data.elementTable[code(utf8)][slot] != 0; ++slot)
            index = 2 * index + (data.elementTable[code(utf8)][slot] == 1 ? 1 : 2);
        return index;
    }
    // Must be declared before data, since members are initialised in order of declaration and data
    // refers to the object held here.
    std::unique_ptr<GameData> built = std::make_unique<GameData>();
    GameData& data = *built;
};

TEST_F(MorseTables, InternationalCharactersCarryTheirCode) {
    for (const Code& c : international)
        EXPECT_EQ(data.elementTable[code(c.character)], slotsOf(c.elements)) << c.character;
}

TEST_F(MorseTables, KatakanaCarryTheWabunCodeAtTheirSingleByteCode) {
    for (const Code& c : wabun) {
        const std::string& bytes = sjis(c.character);
        // code() looks at the first byte alone, so a two-byte character would be compared with the
        // row of its lead byte.
        ASSERT_EQ(bytes.size(), 1u) << c.character;
        // "#" is plain ASCII and lies below the katakana range.
        if (std::string(c.character) != "#") {
            EXPECT_GE(code(c.character), 0xA1) << c.character;
        }
        EXPECT_EQ(data.elementTable[code(c.character)], slotsOf(c.elements)) << c.character;
    }
}

TEST_F(MorseTables, OwnSignsAndSharedCodes) {
    for (const Sign& sign : ownSigns)
        EXPECT_EQ(data.elementTable[code(sign.character)], sign.slots) << sign.character;
    // "+" and "!" are both 1, 3, 1, 3, 1, so a receiver can't tell them apart; the same goes for
    // the pairs below.
    EXPECT_EQ(data.elementTable['+'], data.elementTable['!']);
    EXPECT_EQ(data.elementTable['('], data.elementTable['&']);
    EXPECT_EQ(data.elementTable['E'], data.elementTable[code("ﾍ")]);
    EXPECT_EQ(data.elementTable['T'], data.elementTable[code("ﾑ")]);
}

TEST_F(MorseTables, OnlyThe103DefinedRowsSendAnything) {
    std::set<int> defined;
    for (const Code& c : international) defined.insert(code(c.character));
    for (const Code& c : wabun) defined.insert(code(c.character));
    for (const Sign& sign : ownSigns) defined.insert(code(sign.character));
    // 45 international characters, 50 wabun and 8 own signs make 103, which also proves that no
    // character is listed twice.
    ASSERT_EQ(defined.size(), 103u);
    for (int row = 0; row < static_cast<int>(data.elementTable.size()); ++row) {
        bool any = false;
        for (int slot = 0; slot <= 6; ++slot) any = any || data.elementTable[row][slot] != 0;
        // Works both ways: a defined row must hold an element, and a row outside the lists must be
        // empty.
        EXPECT_EQ(any, defined.count(row) == 1) << "row " << row;
        EXPECT_EQ(data.elementTable[row][0], 0) << "row " << row;
    }
    EXPECT_EQ(data.elementTable['a'], (std::array<int, 7>{}));
    EXPECT_EQ(data.elementTable[' '], (std::array<int, 7>{}));
}

TEST_F(MorseTables, DecodeListsHoldEveryEntryAtItsIndex) {
    std::set<int> listed;
    for (const Entry& e : decodeEntries) {
        // Remembers the index so that the gap check below can pass over it.
        listed.insert(e.index);
        EXPECT_EQ(data.decodeListHalf[e.index], sjis(e.half)) << "index " << e.index;
        EXPECT_EQ(data.decodeListFull[e.index], sjis(e.full)) << "index " << e.index;
    }
    // Gaps hold a dash as a placeholder. Index 18, di di dah dah, is one in the English part,
    // while 118 is ﾉ.
    for (int i = 1; i <= 256; ++i) {
        if (listed.count(i)) continue;
        EXPECT_EQ(data.decodeListHalf[i], "-") << "index " << i;
        EXPECT_EQ(data.decodeListFull[i], sjis("－")) << "index " << i;
    }
    // Past 257 the entries are empty strings, not the placeholder dash.
    for (int i = 258; i <= 400; ++i) {
        EXPECT_EQ(data.decodeListHalf[i], "") << "index " << i;
        EXPECT_EQ(data.decodeListFull[i], "") << "index " << i;
    }
    EXPECT_EQ(data.maxDecodeIndex, 256);
}

TEST_F(MorseTables, SendingAndDecodingAgree) {
    for (const Code& c : international) {
        const std::string& half = data.decodeListHalf[pathIndex(c.character)];
        const std::string ch = c.character;
        // "+" and "(" share their elements with AR and KN.
        const std::string expected = ch == "+" ? "AR" : ch == "(" ? "KN" : ch;
        // Skips codes without a decode entry, such as "=" at 48, and paths of 100 or more, which
        // run into the Japanese entries: "," walks 2, 6, 13, 27, 56, 114.
        if (half != "-" && pathIndex(c.character) < 100) {
            EXPECT_EQ(half, expected) << c.character;
        }
    }
    for (const Code& c : wabun) {
        // The offset of 100 selects the Japanese part: ﾞ, di di, has path 3 and is looked up at
        // 103.
        const std::string& half = data.decodeListHalf[100 + pathIndex(c.character)];
        if (half != "-") {
            EXPECT_EQ(half, sjis(c.character)) << c.character;
        }
    }
    // Six-element signs land in the Japanese part in English mode.
    EXPECT_EQ(pathIndex(","), 114);
    EXPECT_EQ(data.decodeListHalf[114], sjis("ﾚ"));
    // Six elements, yet below 100: 1, 4, 9, 20, 41, 84. The full stop has no English entry there,
    // so it decodes to the placeholder.
    EXPECT_EQ(pathIndex("."), 84);
    EXPECT_EQ(data.decodeListHalf[84], "-");
    // The path is 2, 5, 11, 24, 50, 102, the same index that a single dash has in Japanese mode.
    EXPECT_EQ(pathIndex("@"), 102);
    EXPECT_EQ(data.decodeListHalf[102], sjis("ﾑ"));
    EXPECT_EQ(pathIndex("*"), 33);
    // Seven- and eight-element paths in Japanese mode.
    EXPECT_EQ(data.decodeListHalf[100 + 157], "OWARI");
    // Path 158 differs from 157 only in its seventh element, a dash instead of a dot, and already
    // lies in the empty range.
    EXPECT_EQ(data.decodeListHalf[100 + 158], "");
}

}  // namespace
