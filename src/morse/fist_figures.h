// How an over was sent, measured against standard timing: the over's presses and gaps as the
// key sampling counted them, with the thresholds the decoder parted them by, turned into the
// figures a hand-key operator wants (speed, dash-to-dot ratio, weight, gaps, evenness, and the
// characters no code matched). Pure functions of the record, so any decoder can feed them.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "state/morse_state.h"

// Adds one tick of the key to the runs.
void noteKeyTick(KeyRuns& runs, bool down);

// The presses and the gaps between them: the silence before the first press and after the
// last one belong to no element and are left out.
OverRecord overRecordOfRuns(const KeyRuns& runs, double tickMs);

// A kind of element or gap: how long it lasted on average and how even it was.
struct LengthSpread {
    int count = 0;
    double meanMs = 0;         // [ms]
    double spreadPercent = 0;  // [%] standard deviation against the mean; 0 for fewer than two
};

struct FistFigures {
    LengthSpread dots, dashes, elementGaps, letterGaps, wordGaps;
    double unitMs = 0;         // [ms] one dot length of the hand; 0 when nothing was keyed
    double wpm = 0;            // [words a minute] of the characters, by the standard word PARIS
    double cpm = 0;            // [characters a minute] over the whole over, gaps included
    double dashDotRatio = 0;   // 3 standard; 0 without dots or without dashes
    double weightPercent = 0;  // [%] a dot against the dot and the gap after it; 50 standard
    double letterGapDots = 0;  // [dot lengths] 3 standard; 0 without such gaps
    double wordGapDots = 0;    // [dot lengths] 7 standard; 0 without such gaps
    int charactersRead = 0;
    int charactersUnread = 0;
    std::vector<std::string> unread;  // the codes no character matched, as ".-.-.."
};

// `readAs` gives the character a code reads as, "-" (or "") when none matches; where the
// decoded text has a character for each code, its "-" marks the unread ones instead, and
// where it has not, its own counts stand, with the codes the tables cannot read.
FistFigures fistFigures(const OverRecord& over, const std::function<std::string(const std::string&)>& readAs);

// The codes of the over's characters, split where the silence reached the letter gap.
std::vector<std::string> characterCodes(const OverRecord& over);

// Counts of the lengths in `bins` equal bins from 0 to rangeMs; a length beyond the range is
// counted in the last bin.
std::vector<int> histogramOf(const std::vector<double>& lengthsMs, double rangeMs, int bins);
// The smallest round length (1, 2 or 5 times a power of ten) of at least `ms`.
double roundedUp(double ms);
