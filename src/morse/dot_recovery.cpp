// A hand near the stored speed keys dots that read as dots, and every dot ends the run, so
// only a run of presses that are all two dot lengths or longer is ever looked at. Dashes of
// one hand, however uneven, stay within a ratio well below two of each other and never make
// two groups that far apart.
#include "morse/dot_recovery.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "state/core_state.h"

namespace {

// The run looked at is the latest presses; older ones have had their chance.
constexpr std::size_t runLimit = 16;
constexpr std::size_t groupMinimum = 2;
constexpr double gapMinimum = 1.5;
constexpr double meanRatioLow = 2.0;
constexpr double meanRatioHigh = 4.5;

double mean(std::vector<KeyTicks>::const_iterator from, std::vector<KeyTicks>::const_iterator to) {
    return std::accumulate(from, to, 0.0) / static_cast<double>(to - from);
}

}  // namespace

std::optional<KeyTicks> dotTicksOfDashRun(std::vector<KeyTicks> downTicks) {
    if (downTicks.size() < 2 * groupMinimum) return std::nullopt;
    std::sort(downTicks.begin(), downTicks.end());
    if (downTicks.front() <= 0) return std::nullopt;
    // The groups part where neighbouring presses differ most.
    std::size_t split = 0;
    double gap = 0;
    for (std::size_t i = 1; i < downTicks.size(); ++i) {
        const double ratio = static_cast<double>(downTicks[i]) / downTicks[i - 1];
        if (ratio > gap) {
            gap = ratio;
            split = i;
        }
    }
    if (split < groupMinimum || downTicks.size() - split < groupMinimum || gap < gapMinimum)
        return std::nullopt;
    const double shortSpread = static_cast<double>(downTicks[split - 1]) / downTicks.front();
    const double longSpread = static_cast<double>(downTicks.back()) / downTicks[split];
    if (shortSpread >= gap || longSpread >= gap) return std::nullopt;
    const auto middle = downTicks.cbegin() + static_cast<std::ptrdiff_t>(split);
    const double dot = mean(downTicks.cbegin(), middle);
    const double ratio = mean(middle, downTicks.cend()) / dot;
    if (ratio < meanRatioLow || ratio > meanRatioHigh) return std::nullopt;
    return static_cast<KeyTicks>(std::lround(dot));
}

void followDashRun(CoreState& s, bool dot) {
    // A tap, shorter than a fifth of the dot length, is no element of the hand's.
    if (dot || 5 * s.keyDownTicks < s.keyDotTicks) {
        s.dashRunTicks.clear();
        return;
    }
    s.dashRunTicks.push_back(s.keyDownTicks);
    if (s.dashRunTicks.size() > runLimit) s.dashRunTicks.erase(s.dashRunTicks.begin());
    if (const auto recovered = dotTicksOfDashRun(s.dashRunTicks)) {
        s.keyDotTicks = *recovered;
        s.dashRunTicks.clear();
    }
}
