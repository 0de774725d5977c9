// State of the morse subsystem, part of CoreState: the working fields of key sampling and
// decoding (the Morse tables are constant, in state/game_data.h).
#pragma once

#include <string>
#include <vector>

#include "state/time_units.h"

// What the reading of the operator's keying by the hand's own lengths goes by, derived from
// the over's lengths so far (morse/key_reading.h reads by them).
struct KeyTimings {
    FractionalKeyTicks dotTicks = 0;           // the operator's dot press
    FractionalKeyTicks dashTicks = 0;          // the operator's dash press
    FractionalKeyTicks unitTicks = 0;          // the over's dot length, dots and dashes both
    FractionalKeyTicks gapUnitTicks = 0;       // the dot length the operator's gaps show
    FractionalKeyTicks dotDashTicks = 0;       // a press this long or longer is a dash
    FractionalKeyTicks charGapTicks = 0;       // a silence this long ends a character
    FractionalKeyTicks wordGapTicks = 0;       // a silence this long ends a word
    FractionalKeyTicks silenceLimitTicks = 0;  // a silence this long ends the over
};

// What the decoder made of one character or word gap of the operator's keying: what the
// operator-text area shows of it and what it asks of the over. Key sampling acts on it and the
// screen draws it (screen/operator_text.h).
struct ReadCharacter {
    enum class Sign { none, ar, kn, hore, rata, hh };
    Sign sign = Sign::none;
    std::string shown;        // the full-width text of its cells, when it takes any
    int cells = 0;            // cells of two columns it takes: 2 for ホレ and ラタ, 0 for an AR
    int erased = 0;           // HH: the characters it took off the end of the over's text
    bool endsOver = false;    // K, E E, AR or KN: the operator hands over
    bool slowDown = false;    // QRS: the stations send slower
    bool silenceEnd = false;  // the silence after the over has reached its limit
};

// The over being read that way: its presses and gaps, and where the reading stands.
struct KeyReader {
    FractionalKeyTicks startDotTicks = 0;  // the dot length the reading started from
    bool keyerDot = false;                 // the dot is the keyer's, known: presses do not measure it
    double charGapFactor = 2;              // [dot lengths of the gaps]
    double wordGapFactor = 5;              // [dot lengths of the gaps]
    double tickMs = 0;                     // [ms] of a key-sampling tick; 0 unknown, and bounce is kept
    // The word gap is fitted to the hand's own gaps, not set by wordGapFactor (the menu's entry
    // left empty).
    bool fitWordGap = false;
    std::vector<KeyTicks> pressTicks;  // each press of the over, in order
    std::vector<KeyTicks> gapTicks;    // the silence before each press but the first
    KeyTimings timings;
    bool inCharacter = false;  // elements keyed since the last character end
    bool inWord = false;       // characters ended since the last word end
    std::string morse;         // what the reading has said, as readLengths spells it
};

// The key's state, tick by tick, as runs of equal ticks; the first run is key-down or key-up
// as `firstDown` says, and the runs alternate from there.
struct KeyRuns {
    std::vector<KeyTicks> ticks;  // of each run
    bool firstDown = false;
};

// One over as it was keyed, for the sending figures (morse/fist_figures.h).
struct OverRecord {
    std::vector<double> pressMs;  // [ms] each key-down, in the order keyed
    std::vector<double> gapMs;    // [ms] the silence after each press but the last
    double dotDashMs = 0;         // [ms] a press this long or longer was read as a dash
    double letterGapMs = 0;       // [ms] a silence this long ended a character
    double wordGapMs = 0;         // [ms] a silence this long ended a word
    std::string decodedText;      // what the decoder read (operatorText)
};

// A kind of element or gap: how long it lasted on average and how even it was.
struct LengthSpread {
    int count = 0;
    double meanMs = 0;         // [ms]
    double spreadPercent = 0;  // [%] standard deviation against the mean; 0 for fewer than two
};

// The figures of an over against standard timing (morse/fist_figures.h measures them, the
// sending history logs them).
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

struct MorseState {
    int elementIndex = 0;
    int characterDots = 0;      // dots of the character being keyed while it holds no dash, else -1
    KeyTicks keyUpTicks = 0;    // of the silence so far
    KeyTicks keyDownTicks = 0;  // of the press so far
    bool keyingDone = false;
    bool overEnded = false;
    std::string operatorText;
    int silenceBlanks = 0;  // blanks read in a row after the over's last one, towards its end
    bool operatorCqActive = false;
    // Press lengths of the over's latest run of dashes, for the recovery
    // of a dot length far too short (morse/dot_recovery.h).
    std::vector<KeyTicks> dashRunTicks;
    // 100 while Japanese decoding is on; outlives overs and contacts.
    int wabunOffset = 0;

    // Today's fixed rule of reading the keying rather than the one that follows the hand;
    // startUp takes it from the player's settings.
    bool classicDecoder = true;
    // Keying taken while a station sent, for the next over: its presses and gaps in turn, the
    // last run still going on when the station stopped.
    std::vector<KeyTicks> breakInTicks;
    // Set while a page or question is shown: a press still held when it closes began where the
    // key was not read, so no over starts until the key has gone up.
    bool keyUpAwaited = false;
    // The over being read by the hand's own lengths (its presses and gaps in ticks).
    KeyReader keyReader;
    // The thresholds the latest over was read by when it ended, under either rule: dots from
    // dashes, element from character gaps, character from word gaps, and the silence limit.
    KeyTimings overTimings;

    // The over being read, tick by tick, and the last over read whole, for the sending
    // figures (morse/over_record.h).
    KeyRuns overKeyRuns;
    double overStartSeconds = 0;  // [s since midnight] when its first tick began
    OverRecord lastOver;
};
