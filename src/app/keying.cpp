/*
 * Turns text into Morse patterns and these into timed key movements. morseCodes looks up each
 * character or sign, keyingSchedule lays the patterns out as presses and gaps of a straight key,
 * and paddleSchedule reshapes that layout into short paddle strokes. An empty pattern stands for a
 * blank between words all the way through. The same codes and style, seed included, give the same
 * schedule.
 */
#include "app/keying.h"

#include <map>
#include <string>
#include <utility>

#include "morse/morse_code.h"
#include "platform/input.h"

namespace app {
namespace {

// What a script's morse line may key, from the game's one Morse code: the characters, and the
// prosigns as <NAME>.
const std::map<std::string, std::string>& codeTable() {
    static const std::map<std::string, std::string> table = [] {
        std::map<std::string, std::string> keyed;
        for (const MorseCodeRow& row : morseCode) {
            // A row may serve both uses and then gets two entries, plain and in brackets. emplace
            // keeps the first row if a character comes twice.
            if ((row.uses & morse_use::scripted) != 0) keyed.emplace(row.character, row.pattern);
            if ((row.uses & morse_use::sign) != 0)
                keyed.emplace("<" + std::string(row.character) + ">", row.pattern);
        }
        return keyed;
    }();
    return table;
}

// Length of the UTF-8 sequence that starts with byte c.
std::size_t sequenceLength(unsigned char c) {
    if (c < 0x80) return 1;
    if ((c & 0xe0) == 0xc0) return 2;
    if ((c & 0xf0) == 0xe0) return 3;
    if ((c & 0xf8) == 0xf0) return 4;
    // A byte that can't start a sequence counts as one, so the caller still moves on.
    return 1;
}

// A uniform draw in [-1, 1) from a small generator of our own, so schedules are the same on
// every standard library.
double drawSpread(std::uint64_t& state) {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    // The top 53 bits times 2^-52 lie in [0, 2); taking 1 away gives [-1, 1).
    return static_cast<double>(state >> 11) * 0x1.0p-52 - 1.0;
}

}  // namespace

std::optional<std::vector<std::string>> morseCodes(const std::string& utf8, std::string& error) {
    std::vector<std::string> codes;
    for (std::size_t i = 0; i < utf8.size();) {
        std::string symbol;
        if (utf8[i] == '<') {
            const auto close = utf8.find('>', i);
            // Without a closing bracket the "<" is looked up alone, as a character.
            symbol = close == std::string::npos ? "<" : utf8.substr(i, close - i + 1);
        } else {
            symbol = utf8.substr(i, sequenceLength(static_cast<unsigned char>(utf8[i])));
        }
        i += symbol.size();
        if (symbol == " ") {
            codes.emplace_back();
            continue;
        }
        std::string key = symbol;
        // Only ASCII letters change; the bytes of longer UTF-8 sequences are all 0x80 or above.
        for (char& c : key)
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        // A written-out code has only dots and dashes between its brackets: in "<.-.>" the first
        // other character is the last, at 4, and ".-." is kept. "<>" is too short and goes to the
        // table.
        if (key.size() > 2 && key.front() == '<' && key.back() == '>' &&
            key.find_first_not_of(".-", 1) == key.size() - 1) {
            codes.push_back(key.substr(1, key.size() - 2));
            continue;
        }
        const auto found = codeTable().find(key);
        if (found == codeTable().end()) {
            error = "no Morse code for \"" + symbol + "\"";
            return std::nullopt;
        }
        codes.push_back(found->second);
    }
    return codes;
}

std::vector<KeySegment> keyingSchedule(const std::vector<std::string>& codes, const KeyingStyle& style) {
    double dot = platform::dotSeconds(style.wpm);
    std::uint64_t state = style.seed;
    std::vector<KeySegment> segments;
    // At weight 60 this is 0.2: a dot lasts 1.2 dots, a dash 3.2 and the gap inside a character
    // 0.8.
    const double heavierDots = style.weightPercent / 50 - 1;
    constexpr double bounceAfterMake = 0.002;
    const double bounce = style.bounceMs / 1000;
    auto add = [&](double dots, bool down) {
        const double spread = style.jitterPercent / 100 * drawSpread(state);
        const double seconds = (dots + (down ? heavierDots : -heavierDots)) * dot * (1 + spread);
        // The bounce is cut out of the press, whose whole length stays the same: 60 ms with a
        // bounce of 5 becomes 2 down, 5 up and 53 down. Presses that would keep 1 ms or less after
        // the break stay whole.
        if (down && bounce > 0 && seconds > bounceAfterMake + bounce + 0.001) {
            segments.push_back({bounceAfterMake, true});
            segments.push_back({bounce, false});
            segments.push_back({seconds - bounceAfterMake - bounce, true});
            return;
        }
        segments.push_back({seconds, down});
    };
    int word = 1;
    for (std::size_t c = 0; c < codes.size(); ++c) {
        const std::string& code = codes[c];
        if (code.empty()) {
            add(style.wordGapDots, false);
            // Doubled after the gap is added, so the gap before the slower word still has the old
            // length. Each blank counts as a word's end, even two in a row.
            if (++word == style.halfSpeedFromWord) dot *= 2;
            continue;
        }
        for (std::size_t e = 0; e < code.size(); ++e) {
            add(code[e] == '-' ? style.dashDots : 1, true);
            const bool lastElement = e + 1 == code.size();
            if (!lastElement)
                add(1, false);
            else if (c + 1 < codes.size() && !codes[c + 1].empty())
                add(style.letterGapDots, false);
        }
    }
    return segments;
}

std::vector<KeySegment> paddleSchedule(const std::vector<std::string>& codes, double keyerWpm,
                                       double wordGapDots) {
    const double dot = platform::dotSeconds(keyerWpm);
    std::vector<KeySegment> strokes;
    // Weight, jitter and bounce stay at their defaults, so each press is one whole element of 1 or
    // 3 dots, and 2 dots tell them apart.
    for (const KeySegment& segment : keyingSchedule(codes, {keyerWpm, wordGapDots})) {
        if (segment.down) {
            const bool dah = segment.seconds > 2 * dot;
            strokes.push_back({dot / 2, true, dah});
            // A dash becomes half a dot pressed and 2.5 dots released, and the gap after it is
            // then added to that release.
            strokes.push_back({segment.seconds - dot / 2, false, dah});
        } else if (!strokes.empty()) {
            strokes.back().seconds += segment.seconds;
        } else {
            // Only a text that begins with a blank gets here, having no stroke to lengthen yet.
            strokes.push_back(segment);
        }
    }
    return strokes;
}

}  // namespace app
