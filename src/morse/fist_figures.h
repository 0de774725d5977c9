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
