// A hand's dots and dashes, and its gaps inside and between characters, each make two groups
// of lengths; the reading finds them among the over's latest lengths and parts them where the
// hand's own groups part, not at fixed multiples of a dot length that may be stale. Lengths
// vary by a share of themselves, so groups are found, and parted, on the logarithm of the
// lengths.
#include "morse/key_reading.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <optional>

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
// Two groups of gaps longer than the element gaps are letter and word gaps when this far
// apart: hands whose word gaps are barely longer than their letter gaps part them so.
constexpr double wordRatio = 1.3;
// One group of gaps above the element gaps is word gaps when this many dot lengths long, else
// letter gaps; a word gap is looked for this many letter gaps on, or a word gap's share less.
constexpr double lettersOnlyBelowDots = 5.5;
constexpr double lettersToWord = 1.7;
constexpr double lettersToWordNear = 1.5;
// Before any gap longer than the element gaps, a word gap fitted to the hand is looked for this
// many dot lengths of the gaps on: past the long letter gaps some hands make.
constexpr double wordGapBeforeAny = 5.5;
constexpr double wordToWordGap = 1.45;
// A speed this far from the over's own is a change of speed, read by the presses around it.
constexpr double localSpeedRatio = 1.3;
// The presses around a press that tell its speed, on either side.
constexpr std::size_t pressNeighbours = 4;
// Contact bounce, in milliseconds and in shares of the dot.
constexpr double bridgeMs = 5;
constexpr double bridgeDotShare = 0.15;
constexpr double lonePressMs = 4;
// A heavy hand's element gaps are this share of its dot length or more; shorter ones are
// breaks of the contacts.
constexpr double heavyElementGapLeast = 0.25;
// The dot length the gaps show stays within these shares of the presses' one.
constexpr double gapUnitLow = 0.6;
constexpr double gapUnitHigh = 1.7;

struct Groups {
    bool two = false;
    double shortMean = 0;  // of the lengths themselves
    double longMean = 0;
    double mean = 0;    // of all
    double spread = 0;  // of the logarithms within the two groups, per length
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
    g.spread = bestSpread / static_cast<double>(n);
    g.shortMean = mean(lengths.cbegin(), middle);
    g.longMean = mean(middle, lengths.cend());
    g.two = g.longMean >= groupRatioMinimum * g.shortMean;
    return g;
}

// The letter and word gaps among gaps longer than the element gaps: where two groups part,
// the word gap lies between them; one group is letter or word gaps by its length in
// dot lengths of the gaps (`gapUnit`). Nothing when there is no such gap yet.
std::optional<double> wordGapOf(const std::vector<double>& gaps, double gapUnit) {
    if (gaps.empty()) return std::nullopt;
    const Groups g = groupsOf(gaps);
    if (gaps.size() >= 2 && g.longMean >= wordRatio * g.shortMean)
        // Between the groups, and no further from the letter gaps than a word gap needs to be,
        // so that a word (and the over, at its K) ends soon after the hand has stopped.
        return std::min(std::sqrt(g.shortMean * g.longMean), lettersToWordNear * g.shortMean);
    return g.mean < lettersOnlyBelowDots * gapUnit ? lettersToWord * g.mean : g.mean / wordToWordGap;
}

// The dot length the gaps inside words show, and the gap that ends a character, from those
// gaps (`inside`) and the presses' dot length (`unit`). A hand whose element gaps are far
// shorter than its letter gaps (a heavy hand) ends its characters between the two groups,
// sooner than its dot length says.
struct GapScale {
    double unit;
    double charGap;
};

GapScale gapScaleOf(const std::vector<double>& inside, double unit, double charGapFactor) {
    GapScale scale{unit, charGapFactor * unit};
    if (inside.empty()) return scale;
    const Groups g = groupsOf(inside);
    if (!g.two) return scale;
    if (g.longMean <= gapRatioMaximum * g.shortMean) {
        // An element gap is a dot long and a character gap three: together four dots.
        scale.unit = std::clamp((g.shortMean + g.longMean) / 4, gapUnitLow * unit, gapUnitHigh * unit);
        scale.charGap = charGapFactor * scale.unit;
    } else if (g.shortMean >= heavyElementGapLeast * unit) {
        // Where a dot and three dots part on a log scale, as the factor reads for those.
        scale.charGap = std::min(scale.charGap, charGapFactor * std::sqrt(g.shortMean * g.longMean / 3));
    }
    return scale;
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
        if (*it > 0 && *it < std::min(t.wordGapTicks, charGapsMaximum * r.charGapFactor * t.gapUnitTicks))
            window.push_back(*it);
    const GapScale scale = gapScaleOf(window, t.unitTicks, r.charGapFactor);
    t.gapUnitTicks = scale.unit;
    t.charGapTicks = scale.charGap;
    t.wordGapTicks = r.wordGapFactor * t.gapUnitTicks;
    if (r.fitWordGap) {
        std::vector<double> longer;
        for (auto it = r.gapTicks.rbegin(); it != r.gapTicks.rend() && longer.size() < gapWindow; ++it)
            if (*it >= t.charGapTicks) longer.push_back(*it);
        const auto word = wordGapOf(longer, t.gapUnitTicks);
        t.wordGapTicks = std::max(word ? *word : wordGapBeforeAny * t.gapUnitTicks, t.charGapTicks * 1.2);
    }
}

void follow(KeyReader& r) {
    followPresses(r);
    followGaps(r);
}

void readSilenceWhole(KeyReader& r, KeyTicks ticks, std::string& text) {
    for (SilenceEnd end = readSilence(r, ticks); end != SilenceEnd::none; end = readSilence(r, ticks)) {
        text += end == SilenceEnd::character ? ' ' : end == SilenceEnd::word ? '/' : '|';
        if (end == SilenceEnd::over) return;
    }
}

}  // namespace

KeyReader startReading(FractionalKeyTicks startDotTicks, bool keyerDot, double charGapFactor,
                       double wordGapFactor, double tickMs, bool fitWordGap) {
    KeyReader r;
    r.tickMs = tickMs;
    r.fitWordGap = fitWordGap;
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

KeyTicks bridgeTicks(const KeyReader& r) {
    if (r.tickMs <= 0) return 0;
    // Of the dot length the dashes show too: fragments of bounced presses taken for short dots
    // would shorten the dot, and with it the bridge, until every break splits a press.
    return static_cast<KeyTicks>(std::ceil(
        std::min(bridgeMs / r.tickMs, bridgeDotShare * std::max(r.timings.dotTicks, r.timings.unitTicks))));
}

KeyTicks tapTicks(const KeyReader& r) {
    return r.tickMs <= 0 ? 0 : static_cast<KeyTicks>(std::ceil(lonePressMs / r.tickMs));
}

std::vector<KeyTicks> debounced(const KeyReader& r, const std::vector<KeyTicks>& runs, bool lastRunning) {
    const KeyTicks bridge = bridgeTicks(r);
    const KeyTicks tap = tapTicks(r);
    std::vector<KeyTicks> out;
    // Even places are presses, odd ones gaps.
    for (std::size_t i = 0; i < runs.size(); ++i) {
        if (i % 2 == 1 && runs[i] < bridge && i + 1 < runs.size()) {
            out.back() += runs[i] + runs[i + 1];
            ++i;
            continue;
        }
        out.push_back(runs[i]);
    }
    std::vector<KeyTicks> kept;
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

Element readPress(KeyReader& r, KeyTicks ticks) {
    r.pressTicks.push_back(ticks);
    follow(r);
    r.inCharacter = true;
    const Element e = ticks >= r.timings.dotDashTicks ? Element::dash : Element::dot;
    r.morse += e == Element::dash ? '-' : '.';
    return e;
}

void readGap(KeyReader& r, KeyTicks ticks) {
    r.gapTicks.push_back(ticks);
    follow(r);
}

SilenceEnd readSilence(KeyReader& r, KeyTicks ticks) {
    const KeyTimings& t = r.timings;
    if (r.inCharacter && ticks >= t.charGapTicks) {
        r.inCharacter = false;
        r.inWord = true;
        r.morse += ' ';
        return SilenceEnd::character;
    }
    if (r.inWord && ticks >= t.wordGapTicks) {
        r.inWord = false;
        r.morse += '/';
        return SilenceEnd::word;
    }
    // A character or word still open ends first, at its own gap.
    if (!r.inCharacter && !r.inWord && ticks >= t.silenceLimitTicks) return SilenceEnd::over;
    return SilenceEnd::none;
}

std::string readLengths(KeyReader& r, const std::vector<KeyTicks>& keyedPresses,
                        const std::vector<KeyTicks>& keyedGaps, KeyTicks finalSilenceTicks) {
    std::vector<KeyTicks> runs;
    for (std::size_t i = 0; i < keyedPresses.size(); ++i) {
        if (i > 0) runs.push_back(i - 1 < keyedGaps.size() ? keyedGaps[i - 1] : 0);
        runs.push_back(keyedPresses[i]);
    }
    std::vector<KeyTicks> presses, gaps;
    for (std::size_t i = 0; const KeyTicks run : debounced(r, runs, false))
        (i++ % 2 == 0 ? presses : gaps).push_back(run);
    std::string text;
    for (std::size_t i = 0; i < presses.size(); ++i) {
        if (i > 0) {
            const KeyTicks gap = i - 1 < gaps.size() ? gaps[i - 1] : 0;
            readSilenceWhole(r, gap, text);
            if (!text.empty() && text.back() == '|') return text;
            readGap(r, gap);
        }
        text += readPress(r, presses[i]) == Element::dash ? "-" : ".";
    }
    readSilenceWhole(r, finalSilenceTicks, text);
    return text;
}

namespace {

// How each press of the over reads by the presses around it: the length that parts its dots
// from its dashes, and its dot length.
struct PressSpeed {
    double dotDash = 0;
    double unit = 0;
};

std::vector<PressSpeed> pressSpeeds(const KeyReader& r) {
    const std::vector<KeyTicks>& presses = r.pressTicks;
    const std::size_t n = presses.size();
    const std::size_t span = std::min(n, 2 * pressNeighbours + 1);
    std::vector<std::optional<PressSpeed>> found(n);
    for (std::size_t i = 0; i < n && !r.keyerDot; ++i) {
        // Of the spans holding the press (before it, around it, after it), the one whose
        // groups are the tightest: by a change of speed, the side of the press's own speed.
        double tightest = 0;
        for (const std::size_t back : {span - 1, span / 2, std::size_t{0}}) {
            const std::size_t from = std::min(i > back ? i - back : 0, n - span);
            const auto begin = presses.begin() + static_cast<std::ptrdiff_t>(from);
            const Groups g = groupsOf({begin, begin + static_cast<std::ptrdiff_t>(span)});
            if (!g.two || g.longMean > gapRatioMaximum * g.shortMean || (found[i] && g.spread >= tightest))
                continue;
            found[i] = PressSpeed{std::sqrt(g.shortMean * g.longMean), (g.shortMean + g.longMean) / 4};
            tightest = g.spread;
        }
    }
    // Presses among others of one kind only take the speed of the nearest that showed both.
    const PressSpeed whole{r.timings.dotDashTicks, r.timings.unitTicks};
    std::vector<PressSpeed> speeds(n, whole);
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t d = 0; d < n; ++d) {
            if (i >= d && found[i - d]) {
                speeds[i] = *found[i - d];
                break;
            }
            if (i + d < n && found[i + d]) {
                speeds[i] = *found[i + d];
                break;
            }
        }
        // A hand's speed wanders a little from press to press; only a clear change of speed
        // is read by the presses around it, the rest by the over's own.
        if (std::abs(std::log(speeds[i].unit / whole.unit)) < std::log(localSpeedRatio)) speeds[i] = whole;
    }
    return speeds;
}

}  // namespace

WholeReading wholeReading(const KeyReader& r) {
    WholeReading w;
    const std::vector<KeyTicks>& presses = r.pressTicks;
    const std::size_t n = presses.size();
    if (n == 0) return w;
    const std::vector<PressSpeed> speeds = pressSpeeds(r);
    for (std::size_t i = 0; i < n; ++i) {
        w.elements += presses[i] >= speeds[i].dotDash ? '-' : '.';
        w.pressShares.push_back(presses[i] / speeds[i].dotDash);
    }
    // Each gap in dot lengths of the presses on either side of it.
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const KeyTicks gap = i < r.gapTicks.size() ? r.gapTicks[i] : 0;
        w.gaps.push_back(std::max(gap, 1) / std::sqrt(speeds[i].unit * speeds[i + 1].unit));
    }
    // Element and letter gaps part as the live reading parts them; the word gaps are looked for
    // among the gaps longer than a letter's end.
    std::vector<double> inside;
    for (double g : w.gaps)
        if (g < charGapsMaximum * r.charGapFactor) inside.push_back(g);
    const GapScale scale = gapScaleOf(inside, 1, r.charGapFactor);
    const double gapUnit = scale.unit;
    w.charGap = scale.charGap;
    w.wordGap = r.wordGapFactor * gapUnit;
    if (r.fitWordGap) {
        std::vector<double> longer;
        for (double g : w.gaps)
            if (g >= w.charGap) longer.push_back(g);
        if (const auto word = wordGapOf(longer, gapUnit)) w.wordGap = std::max(*word, 1.2 * w.charGap);
    }
    return w;
}

std::string spelt(const WholeReading& w, const std::vector<Gap>& gaps, bool overEnded) {
    std::string text;
    for (std::size_t i = 0; i < w.elements.size(); ++i) {
        if (i > 0 && i - 1 < gaps.size()) {
            if (gaps[i - 1] != Gap::element) text += ' ';
            if (gaps[i - 1] == Gap::word) text += '/';
        }
        text += w.elements[i];
    }
    if (overEnded && !text.empty()) text += " /";
    return text;
}

std::vector<Gap> gapKinds(const WholeReading& w) {
    std::vector<Gap> kinds;
    for (double g : w.gaps)
        kinds.push_back(g >= w.wordGap ? Gap::word : g >= w.charGap ? Gap::letter : Gap::element);
    return kinds;
}

std::string readWhole(const KeyReader& r, bool overEnded) {
    const WholeReading w = wholeReading(r);
    return spelt(w, gapKinds(w), overEnded);
}

std::string readAgain(KeyReader& r, FractionalKeyTicks startDotTicks) {
    const std::vector<KeyTicks> presses = std::move(r.pressTicks);
    const std::vector<KeyTicks> gaps = std::move(r.gapTicks);
    r = startReading(startDotTicks, r.keyerDot, r.charGapFactor, r.wordGapFactor, r.tickMs, r.fitWordGap);
    readLengths(r, presses, gaps, 0);
    r.morse = readWhole(r, false);
    // The reading goes on from the last press, inside its character, and inside a word when
    // that character is not the word's first.
    const std::size_t end = r.morse.find_last_of(" /");
    r.inCharacter = true;
    r.inWord = end != std::string::npos && r.morse[end] == ' ';
    return r.morse;
}
