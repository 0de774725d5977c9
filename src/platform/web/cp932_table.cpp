// Code page 932 by a table made from the desktop C library's iconv (cmake/cp932_table.py):
// the same conversions where the C library has no such code page.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>

#include "platform/machine/text/cp932.h"
#include "platform/machine/text/shift_jis.h"

namespace machine {
namespace {

// One row of the included tables; it has to be defined before the include, whose arrays are made
// of it.
struct CodePair {
    std::uint32_t from;
    std::uint32_t to;
};

#include "cp932_table.inc"

using CodeMap = std::unordered_map<std::uint32_t, std::uint32_t>;

// The array's length is deduced from the table. emplace keeps the first pair for a repeated key,
// so the order of rows would decide between duplicates.
template <std::size_t N>
CodeMap mapOf(const CodePair (&pairs)[N]) {
    CodeMap map;
    for (const CodePair& p : pairs) map.emplace(p.from, p.to);
    return map;
}

// Built on the first call and kept for the rest of the run. Encoding has a table of its own
// because code page 932 holds some characters under more than one code, so inverting this map
// would leave the choice open.
const CodeMap& decoding() {
    static const CodeMap map = mapOf(cp932ToUnicode);
    return map;
}

const CodeMap& encoding() {
    static const CodeMap map = mapOf(unicodeToCp932);
    return map;
}

// The lead byte carries the top bits and each further byte six more: 0x3042 becomes E3 81 82.
void appendUtf8(std::string& out, std::uint32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The code point of the well-formed UTF-8 character that starts text and its length in
// bytes; a length of 0 where the bytes are no such character.
std::pair<std::uint32_t, std::size_t> utf8Character(std::string_view text) {
    // The text must not be empty; cp932FromUtf8 calls this only while bytes remain.
    const auto lead = static_cast<unsigned char>(text[0]);
    if (lead < 0x80) return {lead, 1};
    // C0 and C1 could only start overlong two-byte forms, and F5 upwards would pass 0x10FFFF.
    // Bytes 80 to BF only continue a character, so they get length 0 too.
    const std::size_t length = lead >= 0xC2 && lead < 0xE0   ? 2
                               : lead >= 0xE0 && lead < 0xF0 ? 3
                               : lead >= 0xF0 && lead < 0xF5 ? 4
                                                             : 0;
    if (length == 0 || text.size() < length) return {0, 0};
    // Keeps the lead byte's payload bits: for length 3 the mask is 0x0F, and E3 gives 3.
    std::uint32_t c = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        const auto b = static_cast<unsigned char>(text[i]);
        if ((b & 0xC0) != 0x80) return {0, 0};
        c = (c << 6) | (b & 0x3F);
    }
    // Two-byte forms need no overlong check, as their lead bytes were already limited. E0 81 81
    // would decode to 0x41, which one byte can hold, and is refused, as are surrogates.
    const bool overlong = (length == 3 && c < 0x800) || (length == 4 && c < 0x10000);
    if (overlong || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) return {0, 0};
    return {c, length};
}

}  // namespace

// Malformed bytes and characters without a code take the same way out: onBadInput gets the whole
// rest of the text, its answer is appended, and one byte is skipped. A three-byte character that
// has no code therefore calls it three times, since its two continuation bytes are then met on
// their own.
std::string cp932FromUtf8(std::string_view utf8, const BadInput& onBadInput) {
    std::string out;
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto [c, length] = utf8Character(utf8.substr(i));
        if (length > 0) {
            if (const auto found = encoding().find(c); found != encoding().end()) {
                // Codes above 0xFF take two bytes, high byte first: 0x82A0 is written as 82 A0.
                if (found->second > 0xFF) out += static_cast<char>(found->second >> 8);
                out += static_cast<char>(found->second & 0xFF);
                i += length;
                continue;
            }
        }
        out += onBadInput(utf8.substr(i));
        ++i;
    }
    return out;
}

// Tries a two-byte code first, then the byte alone, then onBadInput. A lead byte at the very end,
// or one whose pair is not in the table, falls through to the single-byte lookup.
std::string utf8FromCp932(std::string_view cp932, const BadInput& onBadInput) {
    std::string out;
    std::size_t i = 0;
    while (i < cp932.size()) {
        const auto b = static_cast<unsigned char>(cp932[i]);
        if (isLeadByte(b) && i + 1 < cp932.size()) {
            const std::uint32_t code = (b << 8) | static_cast<unsigned char>(cp932[i + 1]);
            if (const auto found = decoding().find(code); found != decoding().end()) {
                appendUtf8(out, found->second);
                i += 2;
                continue;
            }
        }
        if (const auto found = decoding().find(b); found != decoding().end()) {
            appendUtf8(out, found->second);
        } else {
            out += onBadInput(cp932.substr(i));
        }
        // Only one byte is passed over, so the byte after a failed pair is still read in its own
        // right.
        ++i;
    }
    return out;
}

}  // namespace machine
