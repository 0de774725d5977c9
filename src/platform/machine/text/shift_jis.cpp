// The program's Shift-JIS text: its conversions to and from UTF-8, its characters.
#include "platform/machine/text/shift_jis.h"

#include <string>
#include <unordered_map>

#include "platform/machine/text/cp932.h"
#include "platform/run.h"
#include "platform/text.h"

namespace machine {

char32_t codePointOf(std::string_view character) {
    bool bad = false;
    const std::string utf8 = utf8FromCp932(character, [&](std::string_view) {
        bad = true;
        return std::string();
    });
    if (bad || utf8.empty()) return 0;
    // One character's UTF-8: its lead byte tells the length.
    const auto lead = static_cast<unsigned char>(utf8[0]);
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    if (utf8.size() != length) return 0;
    char32_t code = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i)
        code = (code << 6) | (static_cast<unsigned char>(utf8[i]) & 0x3F);
    return code;
}

std::string shiftJisOf(std::string_view utf8) {
    // The bytes of a character are skipped one by one: only its first one leaves a "?".
    return cp932FromUtf8(utf8, [](std::string_view rest) {
        return std::string((static_cast<unsigned char>(rest[0]) & 0xC0) == 0x80 ? "" : "?");
    });
}

}  // namespace machine

namespace platform {

const std::string& sjis(const char* utf8) {
    // Keyed by content, not by address, so that a text built at run time is safe too.
    static std::unordered_map<std::string, std::string> converted;
    if (auto it = converted.find(utf8); it != converted.end()) return it->second;
    std::string bytes = machine::cp932FromUtf8(utf8, [&](std::string_view rest) -> std::string {
        throw FatalError("text has no Shift-JIS form: \"" + std::string(utf8) + "\" at \"" +
                         std::string(rest.substr(0, 8)) + "\"");
    });
    return converted.emplace(utf8, std::move(bytes)).first->second;
}

std::string toUtf8(const std::string& shiftJis) {
    return machine::utf8FromCp932(shiftJis, [](std::string_view) { return std::string("?"); });
}

std::size_t characterLength(const std::string& text, std::size_t i) {
    return i + 1 < text.size() && machine::isLeadByte(static_cast<unsigned char>(text[i])) ? 2 : 1;
}

std::string upperCase(const std::string& text) {
    std::string upper = text;
    for (std::size_t i = 0; i < upper.size(); i += characterLength(upper, i))
        if (upper[i] >= 'a' && upper[i] <= 'z') upper[i] = static_cast<char>(upper[i] - 'a' + 'A');
    return upper;
}

}  // namespace platform
