/*
 * Converts between UTF-8 and code page 932 through iconv, with one converter per direction, opened
 * at its first use and kept until the program ends. A descriptor carries conversion state, so
 * conversions in one direction must not overlap, nor may onBadInput start another one in it.
 */
#include <iconv.h>

#include <cerrno>
#include <string>

#include "platform/machine/text/cp932.h"
#include "platform/run.h"

namespace machine {
namespace {

class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {
        // iconv_open reports failure as -1, not as null.
        if (cd_ == reinterpret_cast<iconv_t>(-1))
            throw platform::FatalError(std::string("no iconv conversion from ") + from + " to " + to);
    }
    ~Converter() { iconv_close(cd_); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    std::string convert(std::string_view in, const BadInput& onBadInput) {
        std::string out;
        // An onBadInput that threw may have left the descriptor in mid-conversion.
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        char* inPtr = const_cast<char*>(in.data());
        std::size_t inLeft = in.size();
        char buffer[256];
        while (inLeft > 0) {
            char* outPtr = buffer;
            std::size_t outLeft = sizeof buffer;
            const std::size_t result = iconv(cd_, &inPtr, &inLeft, &outPtr, &outLeft);
            out.append(buffer, outPtr);
            // E2BIG only means that the buffer is full: inPtr and inLeft have moved on and the
            // next pass continues from there. A sequence cut off by the end of the input counts as
            // bad too.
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

}  // namespace

std::string cp932FromUtf8(std::string_view utf8, const BadInput& onBadInput) {
    static Converter converter("CP932", "UTF-8");
    return converter.convert(utf8, onBadInput);
}

std::string utf8FromCp932(std::string_view cp932, const BadInput& onBadInput) {
    static Converter converter("UTF-8", "CP932");
    return converter.convert(cp932, onBadInput);
}

}  // namespace machine
