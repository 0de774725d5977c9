// A hand's dots and dashes, and its gaps inside and between characters, each make two groups
// of lengths; the reading finds them among the over's latest lengths and parts them where the
// hand's own groups part, not at fixed multiples of a dot length that may be stale. Lengths
// vary by a share of themselves, so groups are found, and parted, on the logarithm of the
// lengths.
#include "morse/key_reading.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

// The latest lengths looked at: enough for both groups, few enough to follow a change of speed.
constexpr std::size_t pressWindow = 24;
constexpr std::size_t gapWindow = 32;
// Two groups closer than this are one kind of length spread out.
constexpr double groupRatioMinimum = 1.8;
// Gaps inside a word further apart than this are no element and character gaps: a word gap
// shorter than the factor set is among them.
constexpr double gapRatioMaximum = 6;
// Nor is a gap inside a word this many character gaps long: it would stretch the hand's
// character gaps and let letters run together.
constexpr double charGapsMaximum = 2.2;
// A press shorter than this share of a dot is a bounce of the contacts.
constexpr double tapShare = 0.2;
// Contact bounce, in milliseconds and in shares of the dot.
constexpr double bridgeMs = 5;
constexpr double bridgeDotShare = 0.15;
constexpr double lonePressMs = 4;
// The dot length the gaps show stays within these shares of the presses' one.
constexpr double gapUnitLow = 0.6;
constexpr double gapUnitHigh = 1.7;

struct Groups {
    bool two = false;
    double shortMean = 0;  // of the lengths themselves
    double longMean = 0;
    double mean = 0;  // of all
};

double mean(std::vector<double>::const_iterator from, std::vector<double>::const_iterator to) {
    return std::accumulate(from, to, 0.0) / static_cast<double>(to - from);
}

// The split of the sorted lengths that leaves the least spread of logarithms in each group.
Groups groupsOf(std::vector<double> lengths) {
    Groups g;
    std::sort(lengths.begin(), lengths.end());
    g.mean = mean(lengths.cbegin(), lengths.cend());
    const std::size_t n = lengths.size();
    if (n < 2) return g;
    std::vector<double> sum(n + 1, 0), squares(n + 1, 0);
    for (std::size_t i = 0; i < n; ++i) {
        const double l = std::log(lengths[i]);
        sum[i + 1] = sum[i] + l;
        squares[i + 1] = squares[i] + l * l;
    }
    const auto spread = [&](std::size_t from, std::size_t to) {
        const double s = sum[to] - sum[from];
        return squares[to] - squares[from] - s * s / static_cast<double>(to - from);
    };
    std::size_t best = 1;
    double bestSpread = spread(0, 1) + spread(1, n);
    for (std::size_t k = 2; k < n; ++k) {
        if (const double s = spread(0, k) + spread(k, n); s < bestSpread) {
            bestSpread = s;
            best = k;
        }
    }
    const auto middle = lengths.cbegin() + static_cast<std::ptrdiff_t>(best);
    g.shortMean = mean(lengths.cbegin(), middle);
    g.longMean = mean(middle, lengths.cend());
    g.two = g.longMean >= groupRatioMinimum * g.shortMean;
    return g;
}

void followPresses(KeyReader& r) {
    KeyTimings& t = r.timings;
    const double previousDot = t.dotTicks;
    if (r.keyerDot) {
        t.dotTicks = r.startDotTicks;
        t.dashTicks = 3 * r.startDotTicks;
    } else {
        std::vector<double> window;
        for (auto it = r.pressTicks.rbegin(); it != r.pressTicks.rend() && window.size() < pressWindow; ++it)
            if (*it >= tapShare * previousDot) window.push_back(*it);
        if (!window.empty()) {
            const Groups g = groupsOf(window);
            if (g.two) {
                t.dotTicks = g.shortMean;
                t.dashTicks = g.longMean;
            } else if (g.mean < std::sqrt(3.0) * previousDot) {
                // All of one kind: dots when nearer the dot length so far than a dash of it.
                t.dotTicks = g.mean;
                t.dashTicks = 3 * g.mean;
            } else {
                t.dotTicks = g.mean / 3;
                t.dashTicks = g.mean;
            }
        }
    }
    t.unitTicks = r.keyerDot ? t.dotTicks : (t.dotTicks + t.dashTicks) / 4;
    t.dotDashTicks = std::sqrt(t.dotTicks * t.dashTicks);
    t.silenceLimitTicks = silenceLimitDots * t.unitTicks;
}

void followGaps(KeyReader& r) {
    KeyTimings& t = r.timings;
    std::vector<double> window;
    for (auto it = r.gapTicks.rbegin(); it != r.gapTicks.rend() && window.size() < gapWindow; ++it)
        if (*it > 0 && *it < std::min(t.wordGapTicks, charGapsMaximum * t.charGapTicks))
            window.push_back(*it);
    t.gapUnitTicks = t.unitTicks;
    if (!window.empty()) {
        // An element gap is a dot long and a character gap three: together four dots.
        if (const Groups g = groupsOf(window); g.two && g.longMean <= gapRatioMaximum * g.shortMean)
            t.gapUnitTicks = std::clamp((g.shortMean + g.longMean) / 4, gapUnitLow * t.unitTicks,
                                        gapUnitHigh * t.unitTicks);
    }
    t.charGapTicks = r.charGapFactor * t.gapUnitTicks;
    t.wordGapTicks = r.wordGapFactor * t.gapUnitTicks;
}

void follow(KeyReader& r) {
    followPresses(r);
    followGaps(r);
}

void readSilenceWhole(KeyReader& r, int ticks, std::string& text) {
    for (SilenceEnd end = readSilence(r, ticks); end != SilenceEnd::none; end = readSilence(r, ticks)) {
        text += end == SilenceEnd::character ? ' ' : end == SilenceEnd::word ? '/' : '|';
        if (end == SilenceEnd::over) return;
    }
}

}  // namespace

KeyReader startReading(double startDotTicks, bool keyerDot, double charGapFactor, double wordGapFactor,
                       double tickMs) {
    KeyReader r;
    r.tickMs = tickMs;
    r.startDotTicks = startDotTicks;
    r.keyerDot = keyerDot;
    r.charGapFactor = charGapFactor;
    r.wordGapFactor = wordGapFactor;
    r.timings.dotTicks = startDotTicks;
    r.timings.dashTicks = 3 * startDotTicks;
    r.timings.wordGapTicks = wordGapFactor * startDotTicks;
    follow(r);
    return r;
}

int bridgeTicks(const KeyReader& r) {
    if (r.tickMs <= 0) return 0;
    return static_cast<int>(std::ceil(std::min(bridgeMs / r.tickMs, bridgeDotShare * r.timings.dotTicks)));
}

int tapTicks(const KeyReader& r) {
    return r.tickMs <= 0 ? 0 : static_cast<int>(std::ceil(lonePressMs / r.tickMs));
}

std::vector<int> debounced(const KeyReader& r, const std::vector<int>& runs, bool lastRunning) {
    const int bridge = bridgeTicks(r);
    const int tap = tapTicks(r);
    std::vector<int> out;
    // Even places are presses, odd ones gaps.
    for (std::size_t i = 0; i < runs.size(); ++i) {
        if (i % 2 == 1 && runs[i] < bridge && i + 1 < runs.size()) {
            out.back() += runs[i] + runs[i + 1];
            ++i;
            continue;
        }
        out.push_back(runs[i]);
    }
    std::vector<int> kept;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const bool lone = i % 2 == 0 && out[i] < tap && !(lastRunning && i + 1 == out.size());
        if (!lone) {
            kept.push_back(out[i]);
        } else if (kept.empty()) {
            ++i;  // the over begins at the next press
        } else if (i + 1 < out.size()) {
            kept.back() += out[i] + out[i + 1];
            ++i;
        } else {
            kept.pop_back();  // the silence after the last press goes on past the tap
        }
    }
    return kept;
}

Element readPress(KeyReader& r, int ticks) {
    r.pressTicks.push_back(ticks);
    follow(r);
    r.inCharacter = true;
    return ticks >= r.timings.dotDashTicks ? Element::dash : Element::dot;
}

void readGap(KeyReader& r, int ticks) {
    r.gapTicks.push_back(ticks);
    follow(r);
}

SilenceEnd readSilence(KeyReader& r, int ticks) {
    const KeyTimings& t = r.timings;
    if (r.inCharacter && ticks >= t.charGapTicks) {
        r.inCharacter = false;
        r.inWord = true;
        return SilenceEnd::character;
    }
    if (r.inWord && ticks >= t.wordGapTicks) {
        r.inWord = false;
        return SilenceEnd::word;
    }
    // A character or word still open ends first, at its own gap.
    if (!r.inCharacter && !r.inWord && ticks >= t.silenceLimitTicks) return SilenceEnd::over;
    return SilenceEnd::none;
}

std::string readLengths(KeyReader& r, const std::vector<int>& keyedPresses, const std::vector<int>& keyedGaps,
                        int finalSilenceTicks) {
    std::vector<int> runs;
    for (std::size_t i = 0; i < keyedPresses.size(); ++i) {
        if (i > 0) runs.push_back(i - 1 < keyedGaps.size() ? keyedGaps[i - 1] : 0);
        runs.push_back(keyedPresses[i]);
    }
    std::vector<int> presses, gaps;
    for (std::size_t i = 0; const int run : debounced(r, runs, false))
        (i++ % 2 == 0 ? presses : gaps).push_back(run);
    std::string text;
    for (std::size_t i = 0; i < presses.size(); ++i) {
        if (i > 0) {
            const int gap = i - 1 < gaps.size() ? gaps[i - 1] : 0;
            readSilenceWhole(r, gap, text);
            if (!text.empty() && text.back() == '|') return text;
            readGap(r, gap);
        }
        text += readPress(r, presses[i]) == Element::dash ? "-" : ".";
    }
    readSilenceWhole(r, finalSilenceTicks, text);
    return text;
}

std::string readAgain(KeyReader& r, double startDotTicks) {
    const std::vector<int> presses = std::move(r.pressTicks);
    const std::vector<int> gaps = std::move(r.gapTicks);
    r = startReading(startDotTicks, r.keyerDot, r.charGapFactor, r.wordGapFactor, r.tickMs);
    return readLengths(r, presses, gaps, 0);
}
