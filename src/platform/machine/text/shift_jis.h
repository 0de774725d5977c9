// Shift-JIS as the text grid sees it: which bytes start a double-byte character and which
// Unicode character a cell's bytes stand for.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace machine {

inline bool isLeadByte(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

// The Unicode code point of one Shift-JIS character (one or two bytes), or 0 when the bytes
// stand for none.
char32_t codePointOf(std::string_view character);

// UTF-8 text from outside the program (a file name) as Shift-JIS; a character without a
// Shift-JIS form becomes "?".
std::string shiftJisOf(std::string_view utf8);

}  // namespace machine
