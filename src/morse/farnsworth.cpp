#include "morse/farnsworth.h"

#include <algorithm>
#include <string_view>

#include "morse/sender.h"
#include "state/core_state.h"

namespace {

constexpr std::string_view standardWord = "PARIS ";
constexpr double secondsPerMinute = 60;

}  // namespace

double farnsworthStretch(const CoreState& s, double overallWpm) {
    if (overallWpm <= 0) return 1;
    // [dot units] of the word that stay (elements and the space after each) and that
    // stretch (the character gaps and the blank).
    double fixed = 0, stretching = 0;
    for (const char c : standardWord) {
        if (c == ' ') {
            stretching += wordSpaceUnits;
            continue;
        }
        for (int slot = 1; slot <= 6; ++slot)
            if (const int e = s.data->elementTable[static_cast<unsigned char>(c)][slot]; e != 0)
                fixed += e + 1;
        stretching += characterSpaceUnits;
    }
    const double wanted = secondsPerMinute / overallWpm / stationDotSeconds(s);  // [dot units]
    return std::max(1.0, (wanted - fixed) / stretching);
}
