// The operator's hand for scripted sessions: text turned into straight-key timing. It has its
// own code tables (International and Japanese Morse), independent of the game's.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct KeySegment {
    double seconds;
    bool down;
    bool dah = false;  // of a paddle schedule: the dah paddle, else the dit paddle
};

struct KeyingStyle {
    double wpm = 20;
    double wordGapDots = 7;
    double jitterPercent = 0;  // each element and gap varied uniformly by up to this much
    std::uint64_t seed = 1;
    // A dot against the dot and the gap after it, 50 standard: a heavier hand lengthens every
    // element and shortens every gap by the same time.
    double weightPercent = 50;
    double dashDots = 3;  // [dot lengths] of a dash
    double letterGapDots = 3;
    // Contact bounce: a break of this long 2 ms after each make (none at 0), where the
    // press is long enough to hold it.
    double bounceMs = 0;
    // From this word on (counted from 1) every element and gap is twice as long, as after a
    // QRS; 0 keeps the speed.
    int halfSpeedFromWord = 0;
};

// The Morse code of each character of a UTF-8 text ("-.-." ...; "" for a blank). Letters in
// either case, digits, punctuation, half-width katakana, the signs <AR> <KN> <SK> <HH>
// <HO> <RA>, and any code written out in angle brackets (<.......>). Nothing, with `error`
// set, for anything else.
std::optional<std::vector<std::string>> morseCodes(const std::string& utf8, std::string& error);

// Key-down and key-up segments for the codes: elements and the gaps after them (1 dot inside
// a character, letterGapDots between characters, wordGapDots for each blank), moved by the
// weight. Starts and ends with the
// key up; the last segment is the last element, or the word gap of a trailing blank.
std::vector<KeySegment> keyingSchedule(const std::vector<std::string>& codes, const KeyingStyle& style);

// The same codes keyed on paddles through an iambic keyer at keyerWpm: each element's paddle
// is pressed at the moment the keyer is ready for it and let go half a dot later, before the
// keyer could repeat it; the gaps after the keyer's own one-dot space are left open.
std::vector<KeySegment> paddleSchedule(const std::vector<std::string>& codes, double keyerWpm,
                                       double wordGapDots);

}  // namespace app
