// Code page 932, the Shift-JIS of the PC, to and from UTF-8. Its mapping keeps full-width
// signs such as the hyphen-minus and the wave dash as the full-width forms, so they
// round-trip. The desktop converts with the C library's iconv; C libraries without this code
// page use a table made from iconv's.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace machine {

// Gets the rest of the input from a sequence that cannot be converted and returns the text
// to put in its place; the conversion then goes on one byte further.
using BadInput = std::function<std::string(std::string_view rest)>;

std::string cp932FromUtf8(std::string_view utf8, const BadInput& onBadInput);
std::string utf8FromCp932(std::string_view cp932, const BadInput& onBadInput);

}  // namespace machine
