// The Morse tables every sender and decoder call rests on, and the wabun contact texts.
#pragma once

#include <string>
#include <string_view>

#include "morse/morse_code.h"

struct GameData;

// ---- The decode tree ----------------------------------------------------------------------

// Every pattern of dots and dashes has its index in the decode lists: the root (a word gap) is
// 0, and from index i a dot leads to 2i + 1 and a dash to 2i + 2.
constexpr int treeStep(int index, bool dot) { return 2 * index + (dot ? 1 : 2); }

// The index of a pattern written as "." for a dot and "-" for a dash.
constexpr int treeIndex(std::string_view pattern) {
    int index = 0;
    for (char element : pattern) index = treeStep(index, element == '.');
    return index;
}

// While Japanese decoding is on, a path is read this far further into the decode lists.
inline constexpr int wabunTreeOffset = 100;

// The signs the decoder acts on, read in either mode at their own index.
namespace morse_sign {
inline constexpr int ar = treeIndex(signPattern("AR"));
inline constexpr int kn = treeIndex(signPattern("KN"));
inline constexpr int sk = treeIndex(signPattern("SK"));
inline constexpr int hh = treeIndex(signPattern("HH"));
inline constexpr int hore = treeIndex(signPattern("HO"));  // ホレ: Japanese decoding on
inline constexpr int rata = treeIndex(signPattern("RA"));  // ラタ: back to English
inline constexpr int bk = treeIndex("-...-.-");
inline constexpr int bt = treeIndex("-...-");
}  // namespace morse_sign

// What the key sampling reads for a whole pattern (its tree walked with the path held at the
// lists' end, as the live reading holds it), in the half list from `wabunOffset` on.
const std::string& readPattern(const GameData& data, std::string_view pattern, int wabunOffset);

// Fills decodeListHalf (and maxDecodeIndex), decodeListFull, then elementTable.
void loadMorseTables(GameData& data);
// Reads wabun.dat from the data directory into wabunTexts and wabunTextCount; a missing,
// short or malformed file ends the start-up with a message naming the record and field.
void loadWabunTexts(GameData& data);
