// The reading of a hand's keying from its lengths alone: recorded presses and gaps in ticks
// and what the reading makes of them, with no machine.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "morse/key_reading.h"

namespace {

struct Keyed {
    std::vector<int> presses;
    std::vector<int> gaps;
};

// Lengths of a Morse text ("-.-. --.-/-..") keyed by a hand: a dot and a dash press, the gap
// inside a character, after it (a blank) and after a word ("/").
Keyed hand(const std::string& code, int dot, int dash, int elementGap, int charGap, int wordGap) {
    Keyed k;
    int gap = 0;
    for (char c : code) {
        if (c == ' ' || c == '/') {
            gap = c == '/' ? wordGap : charGap;
            continue;
        }
        if (!k.presses.empty()) k.gaps.push_back(gap);
        k.presses.push_back(c == '-' ? dash : dot);
        gap = elementGap;
    }
    return k;
}

TEST(KeyReading, ReadsTheHandsOwnLengths) {
    const struct {
        const char* what;
        Keyed keyed;
        double startDot;
        bool keyerDot;
        double wordGapFactor;
        int finalSilence;
        const char* read;
    } cases[] = {
        {"textbook spacing, word gap of 7", hand("-.-. --.-/-.. ./-.-", 50, 150, 50, 150, 350), 50, false, 5,
         400, "-.-. --.- /-.. . /-.- /"},
        {"the game's long word gap of 12", hand("-.-. --.-/-.. .", 50, 150, 50, 150, 600), 50, false, 5, 700,
         "-.-. --.- /-.. . /"},
        // The classic rule reads these dots as dashes and runs the words together.
        {"heavy dots, long dashes, tight element gaps", hand("... ---/.-. ..", 68, 165, 37, 150, 350), 50,
         false, 5, 400, "... --- /.-. .. /"},
        {"a slow hand from a fast dot length: the first press is a dash",
         hand("-.-. --.-/-..", 200, 600, 200, 600, 1400), 50, false, 5, 1600, "-.-. --.- /-.. /"},
        {"a word-gap factor of 12 keeps a gap of 11 dots inside the word",
         hand("..-/--", 50, 150, 50, 150, 550), 50, false, 12, 700, "..- -- /"},
        {"and parts a gap of 13", hand("..-/--", 50, 150, 50, 150, 650), 50, false, 12, 700, "..- /-- /"},
        {"a lone dash against a stale dot length reads as a dot", {{120}, {}}, 75, false, 5, 1000, ". /"},
        {"the keyer's dot tells it", {{120}, {}}, 40, true, 5, 1000, "- /"},
        {"a bounce of the contacts measures nothing", {{150, 4, 50}, {50, 50}}, 50, false, 5, 400, "-.. /"},
        {"the over ends 313 dot lengths after the last release", {{50}, {}}, 50, false, 5, 313 * 50, ". /|"},
        {"and not a tick before", {{50}, {}}, 50, false, 5, 313 * 50 - 1, ". /"},
        {"a word-gap factor of 14 ends the over after the same silence",
         {{50}, {}},
         50,
         false,
         14,
         313 * 50,
         ". /|"},
        {"an over with no press ends by silence", {{}, {}}, 50, false, 5, 313 * 50, "|"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        KeyReader r = startReading(c.startDot, c.keyerDot, 2, c.wordGapFactor);
        EXPECT_EQ(readLengths(r, c.keyed.presses, c.keyed.gaps, c.finalSilence), c.read);
    }
}

TEST(KeyReading, ThresholdsPartTheHandsGroups) {
    // A fist with 1.3-dot dots and 3.3-dot dashes, 0.8-dot element gaps and 3-dot letter gaps.
    const Keyed k = hand("-.-. --.-/-.. ./.--- .- .----", 65, 165, 40, 150, 350);
    KeyReader r = startReading(50, false, 2, 5);
    readLengths(r, k.presses, k.gaps, 0);
    const KeyTimings& t = r.timings;
    EXPECT_NEAR(t.dotTicks, 65, 0.01);
    EXPECT_NEAR(t.dashTicks, 165, 0.01);
    EXPECT_GT(t.dotDashTicks, 65 * 1.2);
    EXPECT_LT(t.dotDashTicks, 165 / 1.2);
    EXPECT_GT(t.charGapTicks, 40 * 1.3);
    EXPECT_LT(t.charGapTicks, 150 / 1.3);
    EXPECT_GT(t.wordGapTicks, 150 * 1.3);
    EXPECT_LT(t.wordGapTicks, 350 / 1.2);
    EXPECT_EQ(r.pressTicks, k.presses);
    EXPECT_EQ(r.gapTicks, k.gaps);
}

TEST(KeyReading, SilenceEndsEachOnceInOrder) {
    KeyReader r = startReading(50, false, 2, 5);
    readPress(r, 50);
    EXPECT_EQ(readSilence(r, 99), SilenceEnd::none);
    EXPECT_EQ(readSilence(r, 100), SilenceEnd::character);
    EXPECT_EQ(readSilence(r, 101), SilenceEnd::none);
    EXPECT_EQ(readSilence(r, 250), SilenceEnd::word);
    EXPECT_EQ(readSilence(r, 251), SilenceEnd::none);
    EXPECT_EQ(readSilence(r, 313 * 50), SilenceEnd::over);
    // A character and a word reached at once are said one after the other.
    readGap(r, 50);
    readPress(r, 150);
    EXPECT_EQ(readSilence(r, 1000), SilenceEnd::character);
    EXPECT_EQ(readSilence(r, 1000), SilenceEnd::word);
    EXPECT_EQ(readSilence(r, 1000), SilenceEnd::none);
}

TEST(KeyReading, ReadingAgainFromTheDotTheOverShowedMendsItsStart) {
    // D at 40 WPM (a dot of 37 ticks) against the shipped 20 WPM (75): the first dash is read
    // as a dot before the hand's dots show what it was.
    const Keyed k = hand("-../.", 37, 112, 37, 112, 260);
    KeyReader r = startReading(75, false, 2, 5);
    EXPECT_EQ(readLengths(r, k.presses, k.gaps, 0), "... /.");
    EXPECT_NEAR(r.timings.unitTicks, 37.2, 0.5);
    EXPECT_EQ(readAgain(r, r.timings.unitTicks), "-.. /.");
    EXPECT_EQ(r.pressTicks, k.presses);
    EXPECT_EQ(r.gapTicks, k.gaps);
}

}  // namespace

// Recorded contact bounce at 20 WPM on ticks of 0.8 ms (a dot of 75 ticks): breaks of a few
// ticks inside a press and lone presses of a few ticks.
TEST(KeyReading, ContactBounceIsTakenOut) {
    const struct {
        const char* what;
        std::vector<int> presses;
        std::vector<int> gaps;
        const char* read;
    } cases[] = {
        {"a 1 ms break 2 ms after the make of K's first dash", {3, 221, 75, 225}, {1, 75, 75}, "-.- /"},
        {"a 2 ms break in the dot of 1", {36, 36, 225, 225, 225, 225}, {3, 75, 75, 75, 75}, ".---- /"},
        {"a break in the T of RST",
         {75, 225, 75, 75, 75, 75, 100, 122},
         {75, 75, 225, 75, 75, 225, 3},
         ".-. ... - /"},
        {"two breaks in one dash", {2, 3, 216}, {1, 2}, "- /"},
        {"a lone 3 ms press before the over", {4, 75, 75}, {300, 75}, ".. /"},
        {"a lone 3 ms press inside a character gap", {225, 4, 75}, {110, 110}, "- . /"},
        {"a 6 ms break is the key let go", {75, 75}, {8}, ".. /"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        KeyReader r = startReading(75, false, 2, 4.5, 0.8);
        EXPECT_EQ(readLengths(r, c.presses, c.gaps, 600), c.read);
    }
}

// Words of Morse ("-.-. --.-"), each at a dot length of its own, with letter and word gaps
// in dots of the word before them.
struct Word {
    std::string code;
    int dot;
};

Keyed words(const std::vector<Word>& ws, double letterDots, double wordDots) {
    Keyed k;
    for (std::size_t w = 0; w < ws.size(); ++w) {
        const Keyed one = hand(ws[w].code, ws[w].dot, 3 * ws[w].dot, ws[w].dot,
                               static_cast<int>(letterDots * ws[w].dot), 0);
        if (w > 0) k.gaps.push_back(static_cast<int>(wordDots * ws[w - 1].dot));
        k.presses.insert(k.presses.end(), one.presses.begin(), one.presses.end());
        k.gaps.insert(k.gaps.end(), one.gaps.begin(), one.gaps.end());
    }
    return k;
}

// The letter and word gaps (of `letter` and `word` ticks) stretched in turn by the shares
// given, as a hand spreads them.
Keyed spread(Keyed k, int letter, int word, const std::vector<double>& shares) {
    std::size_t next = 0;
    for (int& gap : k.gaps)
        if (gap == letter || gap == word) gap = static_cast<int>(gap * shares[next++ % shares.size()]);
    return k;
}

// The gap between the D and the E of the over's first DE (its second word) made 100 ticks.
Keyed heavyDe(Keyed k) {
    const auto wordEnd = std::find(k.gaps.begin(), k.gaps.end(), 190);
    *(wordEnd + 3) = 100;
    return k;
}

const char* const ja1zzz = ".--- .- .---- --.. --.. --..";
const char* const de = "-.. .";
const char* const jh1xyz = ".--- .... .---- -..- -.-- --..";

// Real hands: letter gaps of 4.5 dots or more, words keyed faster than the rest, a change of
// speed in mid-over. The live reading, and the whole over read again at its end.
TEST(KeyReading, HumanHandsReadRight) {
    const struct {
        const char* what;
        Keyed keyed;
        const char* live;  // nullptr: only the reading at the over's end is asked
        const char* whole;
    } cases[] = {
        {"letter gaps of 4.5 dots, word gaps of 10", words({{ja1zzz, 50}, {de, 50}, {jh1xyz, 50}}, 4.5, 10),
         ".--- .- .---- --.. --.. --.. /-.. . /.--- .... .---- -..- -.-- --.. /",
         ".--- .- .---- --.. --.. --.. /-.. . /.--- .... .---- -..- -.-- --.. /"},
        {"letter gaps of 4 dots, word gaps of 5.5",
         words({{ja1zzz, 50}, {de, 50}, {jh1xyz, 50}, {"-.-", 50}}, 4, 5.5), nullptr,
         ".--- .- .---- --.. --.. --.. /-.. . /.--- .... .---- -..- -.-- --.. /-.- /"},
        {"DE keyed 1.5 times faster than the rest", words({{"-.-. --.-", 50}, {de, 33}, {ja1zzz, 50}}, 3, 7),
         nullptr, "-.-. --.- /-.. . /.--- .- .---- --.. --.. --.. /"},
        {"half speed from the third word (a QRS in mid-over)",
         words({{ja1zzz, 40}, {de, 40}, {jh1xyz, 80}, {jh1xyz, 80}, {"-.-", 80}}, 3, 7), nullptr,
         ".--- .- .---- --.. --.. --.. /-.. . /.--- .... .---- -..- -.-- --.. /.--- .... .---- -..- -.-- "
         "--.. "
         "/-.- /"},
        {"a slow first word", words({{"-.-. --.-", 100}, {"-.-. --.-", 50}, {de, 50}}, 3, 7), nullptr,
         "-.-. --.- /-.-. --.- /-.. . /"},
        {"letter gaps of 4 dots, word gaps 1.4 times as long, both spread by 15 %",
         spread(words({{ja1zzz, 50}, {de, 50}, {jh1xyz, 50}, {jh1xyz, 50}, {"-.-", 50}}, 4, 5.6), 200, 280,
                {1.15, 0.85, 1, 0.925, 1.075, 1.05, 0.95}),
         nullptr,
         ".--- .- .---- --.. --.. --.. /-.. . /.--- .... .---- -..- -.-- --.. /.--- .... .---- -..- -.-- "
         "--.. "
         "/-.- /"},
        {"a heavy hand: dots of 1.25, element gaps of 0.4, letter gaps of 2.6, DE's of 2, words 3.8 apart",
         heavyDe(hand(".--- .- .---- --.. --.. --../-.. ./.--- .... .---- -..- -.-- --../-.-", 62, 165, 20,
                      130, 190)),
         nullptr, ".--- .- .---- --.. --.. --.. /-.. . /.--- .... .---- -..- -.-- --.. /-.- /"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        KeyReader r = startReading(50, false, 2, 4.5, 0.8, true);
        const std::string live = readLengths(r, c.keyed.presses, c.keyed.gaps, 0) + " /";
        if (c.live) {
            EXPECT_EQ(live, c.live);
        }
        EXPECT_EQ(readWhole(r, true), c.whole);
    }
}
