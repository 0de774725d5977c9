// Formatted output: a run of "#" is a right-aligned whole-number field as wide as the run,
// "&" a text printed whole, anything else stands as it is. Values fill the fields in order;
// when they outlast the format it starts again, and when the format has a field left with no
// value it stops there.
#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/screen.h"

namespace platform {
namespace {

// A number too wide for its field is printed whole behind "%".
std::string numberField(double value, std::size_t width) {
    std::string digits = std::to_string(std::llround(value));
    if (digits.size() > width) return "%" + digits;
    return std::string(width - digits.size(), ' ') + digits;
}

template <class T>
const T& valueOf(const UsingValue& value, const char* field) {
    if (const T* v = std::get_if<T>(&value)) return *v;
    throw std::invalid_argument(std::string("printUsing: wrong type of value for a ") + field + " field");
}

// Appends one pass over the format; false when it reached a field with no value left.
bool formatOnce(const std::string& format, const std::vector<UsingValue>& values, std::size_t& next,
                std::string& out) {
    for (std::size_t i = 0; i < format.size();) {
        const char c = format[i];
        if (c != '#' && c != '&') {
            out += c;
            ++i;
            continue;
        }
        if (next == values.size()) return false;
        if (c == '&') {
            out += valueOf<std::string>(values[next++], "text");
            ++i;
        } else {
            const std::size_t end = std::min(format.find_first_not_of('#', i), format.size());
            out += numberField(valueOf<double>(values[next++], "number"), end - i);
            i = end;
        }
    }
    return true;
}

}  // namespace

void printUsing(const std::string& format, const std::vector<UsingValue>& values, bool newline) {
    const bool hasField = format.find_first_of("#&") != std::string::npos;
    std::string out;
    std::size_t next = 0;
    bool complete = formatOnce(format, values, next, out);
    while (complete && hasField && next < values.size()) complete = formatOnce(format, values, next, out);
    printText(out, newline);
}

}  // namespace platform
