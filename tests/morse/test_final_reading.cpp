// The over's final reading: doubtful gaps taken the way the contact's words want them, and
// what fits no expected word left as keyed.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "morse/final_reading.h"
#include "morse/key_reading.h"
#include "support/morse_patterns.h"

namespace {

// The text of a reading spelt as readLengths spells it.
std::string text(const std::string& morse) {
    std::string out, code;
    for (char c : morse) {
        if (c == '.' || c == '-') {
            code += c;
            continue;
        }
        // The error sign takes back the word it is keyed in, or the one before when it stands
        // alone.
        if (code.size() >= errorSignDots && code.find('-') == std::string::npos) {
            while (!out.empty() && out.back() == ' ') out.pop_back();
            while (!out.empty() && out.back() != ' ') out.pop_back();
        } else if (!code.empty()) {
            out += readEnglish(code);
        }
        code.clear();
        if (c == '/' && (out.empty() || out.back() != ' ')) out += ' ';
    }
    return out;
}

// Text keyed at a dot of 50 ticks with textbook gaps, but `pauses` (after the character
// counted from 0, in dots) in place of the gap that follows.
struct Keyed {
    std::vector<int> presses, gaps;
};

Keyed keyed(const std::string& words, const std::map<int, double>& pauses) {
    Keyed k;
    int character = -1;
    double gap = 0;
    for (char c : words) {
        if (c == ' ') {
            gap = 7;
            continue;
        }
        ++character;
        if (character > 0) {
            const auto p = pauses.find(character - 1);
            k.gaps.push_back(static_cast<int>(50 * (p == pauses.end() ? gap : p->second)));
        }
        std::string code;
        for (const auto& [pattern, letter] : englishCodeTexts())
            if (letter == std::string(1, c)) code = pattern;
        for (std::size_t e = 0; e < code.size(); ++e) {
            if (e > 0) k.gaps.push_back(50);
            k.presses.push_back(code[e] == '-' ? 150 : 50);
        }
        gap = 3;
    }
    return k;
}

TEST(FinalReading, DoubtfulGapsGoTheWayTheContactsWordsWant) {
    const struct {
        const char* what;
        const char* keyed;
        std::map<int, double> pauses;
        const char* read;
    } cases[] = {
        {"a 4.5-dot pause after the 1 of the station's call",
         "JA1ZZZ DE JH1XYZ K",
         {{2, 4.5}},
         "JA1ZZZ DE JH1XYZ K "},
        {"a hesitation of 8 dots inside the operator's call",
         "JA1ZZZ DE JH1XYZ K",
         {{10, 8}},
         "JA1ZZZ DE JH1XYZ K "},
        {"and inside NAME", "UR RST 599 NAME HIRO K", {{8, 8}}, "UR RST 599 NAME HIRO K "},
        {"a call nobody expects is read as keyed", "JA1ZZZ DE JH1XYV K", {{10, 8}}, "JA1ZZZ DE JH1XYV K "},
        {"a word the contact does not know is not cut into ones it knows", "QTH TOKYO K", {}, "QTH TOKYO K "},
        {"nor are two words it knows run together", "ANT 3EL K", {{2, 5}}, "ANT 3EL K "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Keyed k = keyed(c.keyed, c.pauses);
        KeyReader r = startReading(50, false, 2, 4.5, 0.8, true);
        readLengths(r, k.presses, k.gaps, 0);
        EXPECT_EQ(text(finalReading(r, {"JA1ZZZ", "JH1XYZ"}, readEnglish, true)), c.read);
    }
}

// Text keyed at a dot of 50 ticks with textbook lengths, but the presses and gaps counted
// from 0 over the whole text (its gaps between elements, characters and words alike) given in
// `pressDots` and `gapDots` keyed as long as they say.
Keyed keyedWith(const std::string& words, const std::map<int, double>& pressDots,
                const std::map<int, double>& gapDots) {
    Keyed k = keyed(words, {});
    for (const auto& [press, dots] : pressDots) k.presses.at(press) = static_cast<int>(50 * dots);
    for (const auto& [gap, dots] : gapDots) k.gaps.at(gap) = static_cast<int>(50 * dots);
    return k;
}

TEST(FinalReading, DoubtfulPressesAndGapsReadTheWordsTheContactExpects) {
    const struct {
        const char* what;
        const char* keyed;
        std::map<int, double> pressDots, gapDots;
        const char* read;
    } cases[] = {
        // In JA1ZZZ DE JH1XYZ, D and E are presses 23 to 26, H 31 to 34, 1 35 to 39, V 48 to 51.
        {"DE with the letter gap short as an element gap",
         "JA1ZZZ DE JH1XYZ K",
         {},
         {{25, 1.6}},
         "JA1ZZZ DE JH1XYZ K "},
        {"a dot of the operator's call long enough for a dash",
         "JA1ZZZ DE JH1XYZ K",
         {{32, 2}},
         {},
         "JA1ZZZ DE JH1XYZ K "},
        {"T and N of TNX run together", "R TNX K", {}, {{3, 1.4}}, "R TNX K "},
        {"a 1 cut in two by a long gap inside it",
         "JA1ZZZ DE JH1XYZ K",
         {},
         {{36, 2.4}},
         "JA1ZZZ DE JH1XYZ K "},
        {"DE run into the call after it", "JA1ZZZ DE JH1XYZ K", {}, {{26, 3.6}}, "JA1ZZZ DE JH1XYZ K "},
        {"a K run into the word before at the over's end", "QTH TOKYO K", {}, {{22, 3.4}}, "QTH TOKYO K "},
        {"and E E run together", "TNX 73 E E", {}, {{17, 3.4}}, "TNX 73 E E "},
        // And what the contact does not expect is left as keyed.
        {"a call nobody expects, its last dash doubtful",
         "JA1ZZZ DE JH1XYV K",
         {{51, 2}},
         {},
         "JA1ZZZ DE JH1XYV K "},
        {"a doubtful dot in a word the contact does not know", "QTH TOKYO K", {{14, 2}}, {}, "QTH TOOYO K "},
        {"a name is not cut into short words", "NAME HIRO K", {}, {}, "NAME HIRO K "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Keyed k = keyedWith(c.keyed, c.pressDots, c.gapDots);
        KeyReader r = startReading(50, false, 2, 4.5, 0.8, true);
        readLengths(r, k.presses, k.gaps, 0);
        EXPECT_EQ(text(finalReading(r, {"JA1ZZZ", "JH1XYZ"}, readEnglish, true)), c.read);
    }
}

// An over as a hand keyed it, in dot lengths: "." and "-" its presses, each gap after a press
// "(0.9)" between elements, " 3.6 " between letters and " [5.4] " between words, as the bench
// shows the gaps its hands keyed.
Keyed recorded(const std::string& over) {
    Keyed k;
    std::size_t at = 0;
    while (at < over.size()) {
        const char c = over[at];
        if (c == '.' || c == '-') {
            k.presses.push_back(c == '-' ? 150 : 50);
            ++at;
        } else {
            std::size_t used = 0;
            const std::size_t number = over.find_first_of("0123456789", at);
            k.gaps.push_back(static_cast<int>(50 * std::stod(over.substr(number), &used)));
            at = over.find_first_of(".-", number + used);
            if (at == std::string::npos) at = over.size();
        }
    }
    return k;
}

TEST(FinalReading, OversRecordedFromHandsReadTheirCalls) {
    const struct {
        const char* what;
        const char* station;
        Keyed over;
        const char* read;
    } cases[] = {
        // JA1ZZZ DL <error> DE JH 1XYZ JH1XYZ K, the gaps after ZZZ and after DL as short as
        // the hand's letter gaps.
        {"an error sign after a slip run into the call before it takes back only the slip", "JA1ZZZ",
         recorded(
             ".(0.9)-(1.0)-(0.9)- 4.0 .(0.8)- 2.9 .(1.0)-(1.1)-(1.1)-(1.0)- 4.6 -(1.0)-(0.8).(0.9). 4.1 "
             "-(0.8)-(1.0).(0.9). 3.5 -(0.9)-(0.9).(0.9). 4.3 -(0.7).(0.7). 2.3 .(0.7)-(0.8).(0.7). 3.6 "
             ".(1.0).(1.0).(1.0).(0.9).(1.0).(1.0).(0.9). 4.4 -(1.0).(0.8). 3.6 . [5.4] .(0.8)-(0.9)-(0.9)- "
             "3.7 .(0.9).(0.8).(0.9). [9.9] .(1.0)-(1.0)-(1.1)-(1.1)- 4.6 -(0.9).(0.8).(1.0)- 4.3 "
             "-(0.9).(0.9)-(0.8)- 4.1 -(1.0)-(0.9).(0.9). 4.7 .(1.0)-(0.9)-(1.0)- 3.6 .(0.9).(0.9).(0.9). "
             "3.6 .(1.0)-(1.0)-(1.1)-(1.1)- 4.6 -(0.9).(1.0).(0.9)- 3.3 -(0.8).(0.9)-(0.9)- 3.3 "
             "-(0.9)-(0.9).(1.0). [6.0] -(0.8).(0.8)-"),
         "JA1ZZZ DE JH1XYZ JH1XYZ K "},
        // VK2XYZ DE JHT <error> JH1XYZ JH1XYZ K, DE and the slip keyed as one word.
        {"and one run into the DE before it", "VK2XYZ",
         recorded(
             ".(1.0).(0.9).(0.9)- 3.3 -(0.9).(0.9)- 3.6 .(1.0).(1.0)-(1.0)-(1.1)- [4.8] -(0.9).(0.9).(0.9)- "
             "3.8 -(0.9).(0.9)-(0.9)- 4.0 -(0.9)-(0.9).(1.0). [5.2] -(0.8).(0.7). 3.0 . 3.9 "
             ".(0.9)-(0.9)-(0.9)- 3.7 .(0.9).(0.9).(0.9). 3.7 - 3.6 .(1.0).(0.9).(0.9).(0.9).(0.9).(0.9)"
             ".(1.0).(0.9). [5.5] .(0.9)-(0.8)-(0.9)- 3.0 .(0.9).(1.0).(1.0). 4.2 .(1.0)-(1.0)-(1.1)-(1.1)- "
             "[4.7] -(1.0).(0.9).(1.0)- 3.6 -(0.9).(1.0)-(0.9)- 4.1 -(1.0)-(0.9).(1.0). [5.2] "
             ".(0.9)-(1.0)-(1.0)- 3.5 .(1.0).(0.9).(1.0). 3.7 .(1.0)-(1.1)-(1.2)-(1.0)- 4.1 "
             "-(0.9).(1.0).(0.9)- 4.0 -(0.9).(1.0)-(1.0)- 3.7 -(0.9)-(0.9).(1.0). [6.6] -(0.7).(0.7)-"),
         "VK2XYZ DE JH1XYZ JH1XYZ K "},
        // JR3 WXY DE JH1XYZ JH1XYZ K from a bouncing key at 40 words a minute, in ticks of
        // 0.8 ms: DE keyed fast, the gap inside it as long as an element gap of the slower
        // letters around it, the gap after it as long as their letter gaps.
        {"a fast DE run into the call after it is not read B",
         "JR3WXY",
         {{34,  118, 119, 127, 32,  114, 33,  35,  41,  39,  144, 129, 32,  106, 118, 121,
           32,  30,  115, 119, 36,  125, 112, 92,  27,  24,  27,  39,  128, 137, 125, 35,
           36,  36,  38,  43,  138, 156, 166, 143, 124, 35,  34,  125, 118, 32,  127, 143,
           134, 119, 34,  37,  41,  130, 131, 138, 39,  34,  38,  37,  42,  164, 154, 153,
           152, 142, 35,  40,  136, 148, 39,  142, 129, 130, 135, 38,  37,  103, 30,  112},
          {40, 40, 42,  141, 40,  37, 134, 42,  45,  47, 45,  491, 41,  40, 118, 42,  42,  39, 131, 44,
           37, 40, 244, 34,  31,  96, 185, 46,  44,  43, 168, 44,  47,  45, 137, 54,  49,  51, 51,  207,
           42, 44, 40,  146, 44,  46, 50,  140, 46,  45, 45,  222, 50,  49, 47,  170, 47,  44, 50,  159,
           59, 52, 57,  55,  181, 49, 48,  44,  175, 46, 40,  44,  145, 44, 47,  47,  273, 37, 39}},
         "JR3WXY DE JH1XYZ JH1XYZ K "},
        // NAME HIRU <error> HIRO K: no piece of HIRU is left, though HI is a word of contacts.
        {"an error sign after a word the contact does not know takes it back whole", "JA1ZZZ",
         recorded(
             "-(1). 3 .(1)- 3 -(1)- 3 . [7] .(1).(1).(1). 3 .(1). 3 .(1)-(1). 3 .(1).(1)- 3 "
             ".(1).(1).(1).(1).(1).(1).(1). [7] .(1).(1).(1). 3 .(1). 3 .(1)-(1). 3 -(1)-(1)- [7] -(1).(1)-"),
         "NAME HIRO K "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        KeyReader r = startReading(50, false, 2, 4.5, 0.8, true);
        readLengths(r, c.over.presses, c.over.gaps, 0);
        EXPECT_EQ(text(finalReading(r, {c.station, "JH1XYZ"}, readEnglish, true)), c.read);
    }
}

}  // namespace
