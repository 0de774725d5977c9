// Reading the operator's keying by the hand's own lengths: a state machine fed with the
// lengths of presses and gaps in key-sampling ticks. It says what each press was and where a
// character, a word and the over end, and touches nothing else, so the routine that samples
// the key only acts on what it says, and an over can be read again from its lengths.
//
//   silence --key down--> press --key up--> [dot | dash] --> silence
//   silence grows past:  charGapTicks -> character,  wordGapTicks -> word,
//                        silenceLimitTicks -> over (each once, in that order)
#pragma once

#include <string>
#include <vector>

#include "state/morse_state.h"

// The over's silence limit, whatever the gap factors: 313 dot lengths, which is where the
// classic rule's defaults end an over.
inline constexpr double silenceLimitDots = 313;

// A reading of a new over; with the tick's length known, contact bounce is taken out.
// `fitWordGap` parts words where the hand's letter and word gaps part, not at wordGapFactor.
KeyReader startReading(FractionalKeyTicks startDotTicks, bool keyerDot, double charGapFactor,
                       double wordGapFactor, double tickMs = 0, bool fitWordGap = false);

// Contact bounce: a break inside a press shorter than bridgeTicks (5 ms, or 0.15 of the dot
// when that is less; the dot at least a quarter of a dot and a dash) is part of the press,
// and a lone press shorter than tapTicks (4 ms) is no press. Both are 0 while the tick's
// length is unknown.
KeyTicks bridgeTicks(const KeyReader& r);
KeyTicks tapTicks(const KeyReader& r);
// Runs of the key, a press first and then gaps and presses in turn, with the bounce taken
// out; a last press is taken as still going on when `lastRunning`, and kept.
std::vector<KeyTicks> debounced(const KeyReader& r, const std::vector<KeyTicks>& runs, bool lastRunning);

enum class Element { dot, dash };
// A press of `ticks` has ended: what it was, by the timings before it; the timings then
// follow it.
Element readPress(KeyReader& r, KeyTicks ticks);
// The key went down after a silence of `ticks` (never before the over's first press).
void readGap(KeyReader& r, KeyTicks ticks);

enum class SilenceEnd { none, character, word, over };
// What the silence, `ticks` long so far, has just reached; each end is said once, the next
// call may say the following one.
SilenceEnd readSilence(KeyReader& r, KeyTicks ticks);

// Presses, the gaps between them and the silence after the last fed to `r` (bounce taken
// out first), as Morse text:
// "." and "-" for the elements, " " after each character, "/" after each word and "|" where
// the over ends ("-.-. --.- /-.. . /|").
std::string readLengths(KeyReader& r, const std::vector<KeyTicks>& presses, const std::vector<KeyTicks>& gaps,
                        KeyTicks finalSilenceTicks);
// The over's presses and gaps so far read whole: each press and gap judged against the
// presses around it, so a word keyed faster or slower than the rest, or a change of speed in
// mid-over, reads right from where it happened; the gaps fall into element, letter and word
// groups found among all of the over's gaps. Spelt as readLengths spells it, with the
// character and word ends after the last press when `overEnded`.
std::string readWhole(const KeyReader& r, bool overEnded);
// That reading's parts: each press as a dot or a dash and as a share of the length that parts
// dots from dashes around it, each gap in dot lengths of the presses around it, and the gaps
// that end a character and a word.
struct WholeReading {
    std::string elements;  // "." or "-" for each press
    std::vector<double> pressShares;
    std::vector<double> gaps;
    double charGap = 0;
    double wordGap = 0;
};
WholeReading wholeReading(const KeyReader& r);
enum class Gap { element, letter, word };
// Each gap by the thresholds, and the reading spelt with the gaps taken as `gaps` says.
std::vector<Gap> gapKinds(const WholeReading& w);
std::string spelt(const WholeReading& w, const std::vector<Gap>& gaps, bool overEnded);
// The over's presses and gaps so far read whole (readWhole) after a fresh reading like `r`'s
// but started from `startDotTicks` has followed them; `r` becomes that reading, standing
// where the whole reading ends.
std::string readAgain(KeyReader& r, FractionalKeyTicks startDotTicks);
