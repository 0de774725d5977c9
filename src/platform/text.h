// Text as the machine keeps it: Shift-JIS bytes throughout (a byte is a column, a double-byte
// character two), which `sjis` converts a UTF-8 source literal to once; and the forms of
// printed and written numbers.
//
// Each group's heading names its file in platform/machine/text/, which every backend shares.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// ---- Shift-JIS text: shift_jis.cpp --------------------------------------------------------

// The Shift-JIS form of a UTF-8 literal, converted on first use and kept.
const std::string& sjis(const char* utf8);
// Shift-JIS bytes back to UTF-8 (transcripts, screen checks, messages).
std::string toUtf8(const std::string& shiftJis);

// Latin letters in capitals; the bytes of double-byte characters stay as they are.
std::string upperCase(const std::string& text);
// Bytes of the character that starts at byte i: 2 for a double-byte character, else 1.
std::size_t characterLength(const std::string& text, std::size_t i);

// ---- Number forms: number_form.cpp --------------------------------------------------------

// The number form of printed and written numbers: " 5 ", "-5 ", " 51.5 ".
std::string numberText(double value);
// The value of text that is wholly a finite decimal number: a minus sign, digits with or
// without a point, an exponent; nothing else, no blanks. Nothing for anything else, and for
// a value too large or too small for a double.
std::optional<double> decimalValue(std::string_view text);
// The fewest digits that read back as the same double, as std::to_chars writes them: plain
// ("0.001", "1500") or with an exponent ("1e-07", "1.5e+20"), whichever is shorter.
std::string shortestDecimal(double value);

}  // namespace platform
