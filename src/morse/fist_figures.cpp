// Standard timing in dot lengths: dot 1, dash 3, the gap inside a character 1, between
// characters 3, between words 7; the speed is of the standard word PARIS, 50 dot lengths
// (platform::dotSeconds).
#include "morse/fist_figures.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "platform/input.h"

namespace {

// The spread is the standard deviation over the whole set (divided by count, not count - 1) as a
// percentage of the mean. With fewer than two lengths or a mean of zero it keeps its default,
// which also avoids dividing by zero.
LengthSpread spreadOf(const std::vector<double>& lengths) {
    LengthSpread s;
    s.count = static_cast<int>(lengths.size());
    if (lengths.empty()) return s;
    s.meanMs = std::accumulate(lengths.begin(), lengths.end(), 0.0) / s.count;
    if (s.count < 2 || s.meanMs <= 0) return s;
    double squares = 0;
    for (double l : lengths) squares += (l - s.meanMs) * (l - s.meanMs);
    s.spreadPercent = 100 * std::sqrt(squares / s.count) / s.meanMs;
    return s;
}

// The dot length shows best in a dot and the gap after it together, whatever the weight; a
// hand that keyed no such pair is measured by what it did key.
double unitOf(const FistFigures& f) {
    // Weight lengthens the dot by what it takes from the gap, so the mean of the two cancels it: a
    // dot of 70 ms and a gap of 50 ms give a unit of 60 ms.
    if (f.dots.count > 0 && f.elementGaps.count > 0) return (f.dots.meanMs + f.elementGaps.meanMs) / 2;
    if (f.dots.count > 0) return f.dots.meanMs;
    if (f.dashes.count > 0) return f.dashes.meanMs / 3;
    return 0;
}

}  // namespace

// Runs alternate between down and up, so only the first run's state is stored and the parity of
// the run count gives the last one's. With firstDown false and three runs (up, down, up), the last
// is up.
void noteKeyTick(KeyRuns& runs, bool down) {
    if (runs.ticks.empty()) {
        runs.firstDown = down;
        runs.ticks.push_back(0);
    }
    const bool lastDown = (runs.ticks.size() % 2 == 1) == runs.firstDown;
    if (lastDown != down) runs.ticks.push_back(0);
    ++runs.ticks.back();
}

// Fills in only the lengths; finishOverRecord sets the thresholds, which characterCodes and
// fistFigures need.
OverRecord overRecordOfRuns(const KeyRuns& runs, double tickMs) {
    OverRecord over;
    // Runs from the first press to the last one: presses at even places, gaps at odd ones.
    std::size_t first = runs.firstDown ? 0 : 1;
    std::size_t end = runs.ticks.size();
    // An even number of runs from the first press on ends in a gap, which is dropped. Up, down, up
    // gives first 1 and end 3, cut to 2: one press, no gap.
    if (end > first && (end - first) % 2 == 0) --end;
    for (std::size_t i = first; i < end; ++i)
        ((i - first) % 2 == 0 ? over.pressMs : over.gapMs).push_back(runs.ticks[i] * tickMs);
    return over;
}

std::vector<std::string> characterCodes(const OverRecord& over) {
    std::vector<std::string> codes;
    std::string code;
    for (std::size_t i = 0; i < over.pressMs.size(); ++i) {
        code += over.pressMs[i] >= over.dotDashMs ? '-' : '.';
        // Gap i follows press i, and the last press has no gap after it, so running out of gaps
        // closes the last character.
        if (i >= over.gapMs.size() || over.gapMs[i] >= over.letterGapMs) {
            codes.push_back(code);
            code.clear();
        }
    }
    return codes;
}

FistFigures fistFigures(const OverRecord& over,
                        const std::function<std::string(const std::string&)>& readAs) {
    std::vector<double> dots, dashes, elementGaps, letterGaps, wordGaps;
    for (double press : over.pressMs) (press >= over.dotDashMs ? dashes : dots).push_back(press);
    for (double gap : over.gapMs) {
        if (gap >= over.wordGapMs)
            wordGaps.push_back(gap);
        else if (gap >= over.letterGapMs)
            letterGaps.push_back(gap);
        else
            elementGaps.push_back(gap);
    }
    FistFigures f;
    f.dots = spreadOf(dots);
    f.dashes = spreadOf(dashes);
    f.elementGaps = spreadOf(elementGaps);
    f.letterGaps = spreadOf(letterGaps);
    f.wordGaps = spreadOf(wordGaps);
    f.unitMs = unitOf(f);
    if (f.unitMs <= 0) return f;

    f.wpm = platform::wordsPerMinuteOfDotMs(f.unitMs);
    if (f.dots.count > 0 && f.dashes.count > 0) f.dashDotRatio = f.dashes.meanMs / f.dots.meanMs;
    if (f.dots.count > 0 && f.elementGaps.count > 0)
        f.weightPercent = 100 * f.dots.meanMs / (f.dots.meanMs + f.elementGaps.meanMs);
    if (f.letterGaps.count > 0) f.letterGapDots = f.letterGaps.meanMs / f.unitMs;
    if (f.wordGaps.count > 0) f.wordGapDots = f.wordGaps.meanMs / f.unitMs;

    const std::vector<std::string> codes = characterCodes(over);
    // The decoder's own verdict where its text lines up with the codes, character for
    // character; otherwise (signs, HH, a text read with other thresholds) the tables'.
    std::string decoded;
    for (char c : over.decodedText)
        if (c != ' ') decoded += c;
    const bool linedUp = !decoded.empty() && decoded.size() == codes.size();
    for (std::size_t i = 0; i < codes.size(); ++i) {
        const std::string c = linedUp ? std::string(1, decoded[i]) : readAs(codes[i]);
        if (c.empty() || c == "-")
            f.unread.push_back(codes[i]);
        else
            ++f.charactersRead;
    }
    f.charactersUnread = static_cast<int>(f.unread.size());
    // Characters the decoder ran together or apart: its own count, without their codes.
    if (!decoded.empty() && !linedUp) {
        f.charactersUnread = static_cast<int>(std::count(decoded.begin(), decoded.end(), '-'));
        f.charactersRead = static_cast<int>(decoded.size()) - f.charactersUnread;
    }
    const double keyedMs = std::accumulate(over.pressMs.begin(), over.pressMs.end(), 0.0) +
                           std::accumulate(over.gapMs.begin(), over.gapMs.end(), 0.0);
    f.cpm = static_cast<double>(codes.size()) * 60000 / keyedMs;
    return f;
}

std::vector<int> histogramOf(const std::vector<double>& lengthsMs, double rangeMs, int bins) {
    std::vector<int> counts(static_cast<std::size_t>(std::max(bins, 1)), 0);
    if (rangeMs <= 0) return counts;
    for (double l : lengthsMs) {
        // The clamp comes before the conversion to an index, as a double too large for the integer
        // type has no defined conversion. With 10 bins up to 200 ms, 50 ms falls in bin 2, and 200
        // ms gives 10, held to 9.
        const double at = std::floor(l / rangeMs * static_cast<double>(counts.size()));
        ++counts[static_cast<std::size_t>(std::clamp(at, 0.0, static_cast<double>(counts.size() - 1)))];
    }
    return counts;
}

double roundedUp(double ms) {
    if (ms <= 0) return 1;
    const double power = std::pow(10, std::floor(std::log10(ms)));
    // For 130 ms the power is 100, and step 2 gives 200. The tiny tolerance keeps a rounding error
    // in the power from pushing an already round length up to the next step.
    for (double step : {1.0, 2.0, 5.0, 10.0})
        if (step * power >= ms * (1 - 1e-12)) return step * power;
    return 10 * power;
}
