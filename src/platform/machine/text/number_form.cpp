// The number form of printed and written numbers: a blank or a minus sign, the digits, one
// trailing blank. Whole numbers show all their digits; others up to 7 significant digits
// without trailing zeros, no zero before the point (" .5 "), and an exponent ("1E-05") when
// they are too large or too small for that. The exact forms read and write what
// std::from_chars and std::to_chars do; they are built on strtod and printf because not every
// C++ library has the floating-point forms of those.
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "platform/text.h"

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Past the exponent that starts at i, or i itself when what is there is no whole exponent.
std::size_t exponentEnd(std::string_view text, std::size_t i) {
    if (i == text.size() || (text[i] != 'e' && text[i] != 'E')) return i;
    std::size_t j = i + 1;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
    const std::size_t digits = j;
    while (j < text.size() && isDigit(text[j])) ++j;
    return j > digits ? j : i;
}

struct Scientific {
    std::string digits;  // no leading zero, unless the value is 0
    int exponent = 0;    // of the first digit
};

Scientific rounded(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*e", decimals, value);
    Scientific form;
    const char* p = text;
    for (; *p != 'e'; ++p)
        if (isDigit(*p)) form.digits += *p;
    form.exponent = std::atoi(p + 1);
    return form;
}

double valueOf(const Scientific& form) {
    return std::strtod((form.digits + "e" +
                        std::to_string(form.exponent - static_cast<int>(form.digits.size()) + 1))
                           .c_str(),
                       nullptr);
}

// The same number of digits one unit of the last digit up or down.
Scientific stepped(Scientific form, bool up) {
    std::string& d = form.digits;
    std::size_t i = d.size();
    while (i > 0) {
        --i;
        if (up ? d[i] != '9' : d[i] != '0') {
            d[i] = static_cast<char>(d[i] + (up ? 1 : -1));
            break;
        }
        d[i] = up ? '0' : '9';
    }
    if (up && d.front() == '0') {
        d.insert(d.begin(), '1');
        d.pop_back();
        ++form.exponent;
    } else if (!up && d.front() == '0' && d.size() > 1) {
        d.erase(d.begin());
        --form.exponent;
    }
    return form;
}

// The fewest significant digits that read back as value, the nearest of them to it. printf
// rounds correctly, so the nearest of each length is tried first; where the doubles' spacing
// changes (at powers of two) the gap below a value is half the gap above it, and the number
// one step the other way may read back where the nearest does not.
Scientific shortestScientific(double value) {
    for (int decimals = 0;; ++decimals) {
        const Scientific nearest = rounded(value, decimals);
        const double back = valueOf(nearest);
        if (back == value || decimals >= 16) return nearest;
        const Scientific other = stepped(nearest, back < value);
        if (valueOf(other) == value) return other;
    }
}

std::string withExponent(const Scientific& form) {
    std::string text = form.digits.substr(0, 1);
    if (form.digits.size() > 1) text += "." + form.digits.substr(1);
    const int magnitude = std::abs(form.exponent);
    text += form.exponent < 0 ? "e-" : "e+";
    if (magnitude < 10) text += '0';
    return text + std::to_string(magnitude);
}

// A whole number is written with its exact digits, which are as many as the shortest form's
// digits and zeros.
std::string plain(double value, const Scientific& form) {
    const int count = static_cast<int>(form.digits.size());
    if (form.exponent >= count - 1) {
        char text[400];
        std::snprintf(text, sizeof text, "%.0f", value);
        return text;
    }
    if (form.exponent >= 0) {
        const auto point = static_cast<std::size_t>(form.exponent + 1);
        return form.digits.substr(0, point) + "." + form.digits.substr(point);
    }
    return "0." + std::string(-form.exponent - 1, '0') + form.digits;
}

}  // namespace

namespace platform {

std::optional<double> decimalValue(std::string_view text) {
    std::size_t i = text.starts_with('-') ? 1 : 0;
    std::size_t digits = 0;
    bool nonZero = false;
    bool point = false;
    for (; i < text.size(); ++i) {
        if (isDigit(text[i])) {
            ++digits;
            nonZero = nonZero || text[i] != '0';
        } else if (text[i] == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (digits == 0 || exponentEnd(text, i) != text.size()) return std::nullopt;
    // strtod reads the point of the C library's locale.
    std::string copy;
    for (const char c : text)
        copy += c == '.' ? std::string(std::localeconv()->decimal_point) : std::string(1, c);
    char* end = nullptr;
    const double value = std::strtod(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size() || !std::isfinite(value)) return std::nullopt;
    // A number that is not zero but comes out as zero was too small.
    if (value == 0 && nonZero) return std::nullopt;
    return value;
}

std::string shortestDecimal(double value) {
    if (std::isnan(value)) return "nan";
    const std::string sign = std::signbit(value) ? "-" : "";
    if (std::isinf(value)) return sign + "inf";
    const double magnitude = std::fabs(value);
    const Scientific form = shortestScientific(magnitude);
    const std::string fixed = plain(magnitude, form);
    const std::string scientific = withExponent(form);
    return sign + (fixed.size() <= scientific.size() ? fixed : scientific);
}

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
