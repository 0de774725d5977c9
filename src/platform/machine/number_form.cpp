// The number form of printed and written numbers: a blank or a minus sign, the digits, one
// trailing blank. Whole numbers show all their digits; others up to 7 significant digits
// without trailing zeros, no zero before the point (" .5 "), and an exponent ("1E-05") when
// they are too large or too small for that.
#include <cmath>
#include <cstdio>
#include <string>

#include "platform/platform.h"

namespace platform {

std::string numberText(double value) {
    if (value == 0) value = 0;  // no "-0"
    const double magnitude = std::fabs(value);
    char digits[64];
    if (magnitude == std::floor(magnitude) && magnitude < 1e15) {
        std::snprintf(digits, sizeof digits, "%.0f", magnitude);
    } else {
        std::snprintf(digits, sizeof digits, "%.7G", magnitude);
    }
    std::string text = digits;
    if (text.size() > 1 && text[0] == '0' && text[1] == '.') text.erase(0, 1);
    // "%G" writes at least two exponent digits with their sign, as in "1E-05".
    return (value < 0 ? "-" : " ") + text + " ";
}

}  // namespace platform
