// Conversion between the program's Shift-JIS text and UTF-8. Code page 932 is the Shift-JIS of
// the PC: its mapping keeps full-width signs such as the hyphen-minus and the wave dash as
// the full-width forms, so they round-trip.
#include "platform/machine/shift_jis.h"

#include <iconv.h>

#include <cerrno>
#include <string>
#include <unordered_map>

#include "platform/platform.h"

namespace machine {
namespace {

class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {
        if (cd_ == reinterpret_cast<iconv_t>(-1))
            throw platform::FatalError(std::string("no iconv conversion from ") + from + " to " + to);
    }
    ~Converter() { iconv_close(cd_); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts all of `in`; a sequence that cannot be converted is passed to `onBadInput`,
    // which returns the text to put in its place, and one byte is skipped.
    template <class OnBadInput>
    std::string convert(std::string_view in, OnBadInput onBadInput) {
        std::string out;
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        char* inPtr = const_cast<char*>(in.data());
        std::size_t inLeft = in.size();
        char buffer[256];
        while (inLeft > 0) {
            char* outPtr = buffer;
            std::size_t outLeft = sizeof buffer;
            const std::size_t result = iconv(cd_, &inPtr, &inLeft, &outPtr, &outLeft);
            out.append(buffer, outPtr);
            if (result == static_cast<std::size_t>(-1) && errno != E2BIG) {
                out += onBadInput(std::string_view(inPtr, inLeft));
                ++inPtr;
                --inLeft;
                iconv(cd_, nullptr, nullptr, nullptr, nullptr);
            }
        }
        return out;
    }

private:
    iconv_t cd_;
};

Converter& toShiftJis() {
    static Converter converter("CP932", "UTF-8");
    return converter;
}

Converter& fromShiftJis() {
    static Converter converter("UTF-8", "CP932");
    return converter;
}

Converter& shiftJisToUtf32() {
    static Converter converter("UTF-32LE", "CP932");
    return converter;
}

}  // namespace

char32_t codePointOf(std::string_view character) {
    bool bad = false;
    const std::string utf32 = shiftJisToUtf32().convert(character, [&](std::string_view) {
        bad = true;
        return std::string();
    });
    if (bad || utf32.size() != 4) return 0;
    char32_t code = 0;
    for (int i = 3; i >= 0; --i) code = (code << 8) | static_cast<unsigned char>(utf32[i]);
    return code;
}

std::string shiftJisOf(std::string_view utf8) {
    // The bytes of a character are skipped one by one: only its first one leaves a "?".
    return toShiftJis().convert(utf8, [](std::string_view rest) {
        return std::string((static_cast<unsigned char>(rest[0]) & 0xC0) == 0x80 ? "" : "?");
    });
}

}  // namespace machine

namespace platform {

const std::string& sjis(const char* utf8) {
    // Keyed by content, not by address, so that a text built at run time is safe too.
    static std::unordered_map<std::string, std::string> converted;
    if (auto it = converted.find(utf8); it != converted.end()) return it->second;
    std::string bytes = machine::toShiftJis().convert(utf8, [&](std::string_view rest) -> std::string {
        throw FatalError("text has no Shift-JIS form: \"" + std::string(utf8) + "\" at \"" +
                         std::string(rest.substr(0, 8)) + "\"");
    });
    return converted.emplace(utf8, std::move(bytes)).first->second;
}

std::string toUtf8(const std::string& shiftJis) {
    return machine::fromShiftJis().convert(shiftJis, [](std::string_view) { return std::string("?"); });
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
