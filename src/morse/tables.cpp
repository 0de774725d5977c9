// The element table and the two decode lists from the Morse code (morse/morse_code.h), and
// wabun.dat; katakana are half-width, so each is one Shift-JIS byte.
#include "morse/tables.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <tuple>

#include "platform/files.h"
#include "platform/run.h"
#include "platform/text.h"
#include "state/data_file.h"
#include "state/game_data.h"

namespace {

// The decode lists as the tree holds them: at each index the text a path reads, half-width
// for the over's text and full-width as the operator-text area shows it.
struct DecodeCell {
    std::string_view half;
    std::string_view full;
};

constexpr int decodeListSize = 401;
constexpr int terminatorIndex = 257;  // "OWARI" closes the lists

constexpr std::array<DecodeCell, decodeListSize> buildDecodeTree() {
    std::array<DecodeCell, decodeListSize> tree{};
    // A path of no character reads as a dash, up to the terminator.
    for (int i = 1; i < terminatorIndex; ++i) tree[i] = {"-", "－"};
    tree[0] = {" ", "  "};
    for (const MorseCodeRow& row : morseCode)
        if ((row.uses & morse_use::english) != 0) tree[treeIndex(row.pattern)] = {row.character, row.shown};
    tree[wabunTreeOffset] = {" ", "　 "};
    for (const MorseCodeRow& row : morseCode)
        if ((row.uses & morse_use::wabun) != 0)
            tree[wabunTreeOffset + treeIndex(row.pattern)] = {row.character, row.shown};
    tree[morse_sign::hh] = {"HH", "HH"};  // found in either mode
    tree[terminatorIndex] = {"OWARI", "OWARI"};
    return tree;
}

constexpr std::array<DecodeCell, decodeListSize> decodeTree = buildDecodeTree();

std::string shiftJis(std::string_view utf8) { return platform::sjis(std::string(utf8).c_str()); }

void fillDecodeLists(GameData& data) {
    static_assert(decodeListSize == std::tuple_size_v<decltype(data.decodeListHalf)>);
    for (int i = 0; i < decodeListSize; ++i) {
        data.decodeListHalf[i] = shiftJis(decodeTree[i].half);
        data.decodeListFull[i] = shiftJis(decodeTree[i].full);
    }
    data.maxDecodeIndex = terminatorIndex - 1;
}

// The element table, by the Shift-JIS byte of the character: 1 for a dot, 3 for a dash.
void fillElementTable(GameData& data) {
    for (auto& row : data.elementTable) row.fill(0);
    for (const MorseCodeRow& r : morseCode) {
        if ((r.uses & morse_use::sent) == 0) continue;
        const std::string code = shiftJis(r.character);
        auto& row = data.elementTable[static_cast<unsigned char>(code[0])];
        int slot = 1;
        for (char element : r.pattern) row[slot++] = element == '.' ? 1 : 3;
    }
}

const char* const wabunFile = "wabun.dat";

// Being noreturn, it lets the callers use a value straight after the check that would have ended
// here, as loadWabunTexts does with the count.
[[noreturn]] void wabunFault(const std::string& what) {
    platform::fatal(platform::systemPath(wabunFile) + ": " + what);
}

// Has to be called before each readItem, so that a short file is reported by its place, such as
// "record 3, text 2: the file ends here".
void requireItem(int record, const std::string& field) {
    if (platform::atEndOfFile())
        wabunFault("record " + std::to_string(record) + ", " + field + ": the file ends here");
}

}  // namespace

const std::string& readPattern(const GameData& data, std::string_view pattern, int wabunOffset) {
    int index = 0;
    for (char element : pattern) index = std::min(treeStep(index, element == '.'), data.maxDecodeIndex);
    return data.decodeListHalf[index + wabunOffset];
}

void loadMorseTables(GameData& data) {
    fillDecodeLists(data);
    fillElementTable(data);
}

void loadWabunTexts(GameData& data) {
    const int capacity = static_cast<int>(data.wabunTexts.size()) - 1;
    openDataFile(wabunFile);
    if (platform::atEndOfFile()) wabunFault("the record count is missing");
    const std::optional<double> count = readDataNumberItem(wabunFile, "the record count");
    if (!count) wabunFault("the record count is not a number");
    if (*count < 0 || *count > capacity || *count != std::floor(*count))
        wabunFault("the record count " + (std::ostringstream() << *count).str() +
                   " is not a whole number from 0 to " + std::to_string(capacity));
    data.wabunTextCount = static_cast<int>(*count);
    for (int record = 1; record <= data.wabunTextCount; ++record) {
        requireItem(record, "number");
        platform::readItem();
        for (int text = 1; text <= 4; ++text) {
            requireItem(record, "text " + std::to_string(text));
            data.wabunTexts[record][text] = platform::readItem();
        }
    }
    closeDataFile();
}
