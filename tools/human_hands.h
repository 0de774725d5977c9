// A corpus of human hands for the decoder's bench: operators drawn by kind and seed, each with
// a fist of their own (dash, weight, element, letter and word gaps, spreads), keying an over
// as people do: a slow drift of speed and a trend over the over, familiar words faster and
// digits slower, hesitations inside a word, now and then a wrong letter followed by the error
// sign and the word again, contact bounce, bug and paddle hands. Timings are in dot lengths
// of the operator's nominal speed unless marked.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "app/keying.h"
#include "platform/input.h"

namespace hands {

enum class Kind { good, average, heavy, light, bug, paddles, bounce, erratic };

struct KindName {
    Kind kind;
    const char* name;
};
inline constexpr KindName kinds[] = {{Kind::good, "good"},     {Kind::average, "average"},
                                     {Kind::heavy, "heavy"},   {Kind::light, "light"},
                                     {Kind::bug, "bug"},       {Kind::paddles, "paddles"},
                                     {Kind::bounce, "bounce"}, {Kind::erratic, "erratic"}};

// A generator of the bench's own, so the corpus is the same on every library.
struct Draw {
    std::uint64_t state;
    double unit() {  // [0, 1)
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<double>(state >> 11) * 0x1.0p-53;
    }
    double between(double low, double high) { return low + (high - low) * unit(); }
    // A spread of about `share` of a length: the sum of two uniforms, a triangle of that width.
    double spread(double share) { return 1 + share * (unit() + unit() - 1); }
    bool chance(double p) { return unit() < p; }
};

struct Operator {
    Kind kind;
    double dash = 3;        // [dots]
    double weight = 50;     // [%] a dot against the dot and the gap after it
    double elementGap = 1;  // [dots]
    double letterGap = 3;
    double wordGap = 7;
    double elementSpread = 0.05;  // share of each element and gap, about
    double gapSpread = 0.08;
    double familiar = 1;    // tempo factor of the words a ham keys every day (below 1: faster)
    double digits = 1;      // tempo factor of digits
    double drift = 0;       // slow wander of the speed, a share
    double trend = 0;       // speed change from the over's start to its end, a share
    double hesitation = 0;  // chance at each letter gap inside a word of a pause of 3-10 dots
    double mistake = 0;     // chance per word of a wrong letter, the error sign and the word again
    bool machineDots = false;
    bool bounce = false;
};

inline Operator drawOperator(Kind kind, Draw& d) {
    Operator o;
    o.kind = kind;
    switch (kind) {
    case Kind::good:
        o.dash = d.between(2.9, 3.2);
        o.weight = d.between(48, 53);
        o.elementGap = d.between(0.9, 1.1);
        o.letterGap = d.between(2.8, 3.4);
        o.wordGap = d.between(6.5, 8);
        o.elementSpread = 0.05;
        o.gapSpread = 0.1;
        o.drift = 0.02;
        break;
    case Kind::average:
    case Kind::bounce:
        o.dash = d.between(3.0, 3.6);
        o.weight = d.between(45, 58);
        o.elementGap = d.between(0.8, 1.2);
        o.letterGap = d.between(3, 4.5);
        o.wordGap = d.between(6, 10);
        o.elementSpread = d.between(0.10, 0.15);
        o.gapSpread = d.between(0.20, 0.30);
        o.familiar = 0.8;
        o.digits = 1.15;
        o.drift = 0.05;
        o.trend = d.between(-0.12, 0.12);
        o.hesitation = 0.03;
        o.mistake = 0.03;
        o.bounce = kind == Kind::bounce;
        break;
    case Kind::heavy:
        o.dash = d.between(2.8, 3.4);
        o.weight = d.between(60, 65);
        o.elementGap = d.between(0.7, 0.9);
        o.letterGap = d.between(2.5, 3.5);
        o.wordGap = d.between(5, 8);
        o.elementSpread = 0.1;
        o.gapSpread = 0.2;
        o.familiar = 0.85;
        o.digits = 1.1;
        o.drift = 0.04;
        break;
    case Kind::light:
        o.dash = d.between(2.8, 3.4);
        o.weight = 40;
        o.elementGap = d.between(1.0, 1.3);
        o.letterGap = d.between(4.5, 5);
        o.wordGap = d.between(8, 12);
        o.elementSpread = 0.1;
        o.gapSpread = 0.2;
        o.familiar = 0.85;
        o.digits = 1.1;
        o.drift = 0.04;
        break;
    case Kind::bug:
        o.dash = d.between(3, 4);
        o.letterGap = d.between(2.8, 4.5);
        o.wordGap = d.between(6, 10);
        o.elementSpread = 0.12;
        o.gapSpread = 0.25;
        o.familiar = 0.9;
        o.drift = 0.03;
        o.machineDots = true;
        break;
    case Kind::paddles:
        o.letterGap = d.between(2.8, 4.5);
        o.wordGap = d.between(6, 10);
        o.elementSpread = 0.3;  // of the half dot the paddle is held
        o.gapSpread = 0.25;
        break;
    case Kind::erratic:
        o.dash = d.between(2.6, 4.0);
        o.weight = d.between(40, 65);
        o.elementGap = d.between(0.7, 1.3);
        o.letterGap = d.between(2.5, 5);
        o.wordGap = d.between(5, 12);
        o.elementSpread = d.between(0.25, 0.35);
        o.gapSpread = d.between(0.25, 0.35);
        o.familiar = 0.8;
        o.digits = 1.2;
        o.drift = 0.1;
        o.trend = d.between(-0.2, 0.2);
        o.hesitation = 0.08;
        o.mistake = 0.05;
        break;
    }
    return o;
}

// Words a ham keys without thinking.
inline bool familiarWord(const std::string& word) {
    static const std::set<std::string> words = {"CQ",  "DE", "K",  "R",  "TNX", "UR",  "RST", "599",
                                                "5NN", "73", "ES", "FB", "HW?", "QTH", "OP",  "NAME",
                                                "GM",  "GL", "E",  "BK", "QSL", "PSE", "AGN", "QSO"};
    return words.count(word) > 0;
}

// The codes of one word ("" on a failure, which a corpus text never has).
inline std::vector<std::string> wordCodes(const std::string& word) {
    std::string error;
    const auto codes = app::morseCodes(word, error);
    return codes ? *codes : std::vector<std::string>{};
}

// One over as the operator keys it: key-down and key-up segments in seconds (straight key or
// bug: the key's contact; paddles: dah marks the dah paddle, each press a paddle stroke).
inline std::vector<app::KeySegment> keyOver(const Operator& o, const std::string& text, double wpm, Draw& d) {
    const double nominalDot = platform::dotSeconds(wpm);
    std::vector<std::string> words;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = std::min(text.find(' ', at), text.size());
        if (end > at) words.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    std::vector<app::KeySegment> out;
    const double driftPhase = d.between(0, 6.3);
    const double driftPeriod = d.between(8, 20);  // [words]
    const double heavier = o.weight / 50 - 1;
    const auto push = [&out](double seconds, bool down, bool dah = false) {
        if (!out.empty() && out.back().down == down && !down) {
            out.back().seconds += seconds;
            return;
        }
        out.push_back({std::max(seconds, 0.0005), down, dah});
    };
    const auto keyCode = [&](const std::string& code, double dot) {
        for (std::size_t e = 0; e < code.size(); ++e) {
            const bool dash = code[e] == '-';
            if (o.kind == Kind::paddles) {
                // The stroke begins when the keyer is ready for the element and is let go about
                // half a dot later; the keyer times the element and the space after it.
                const double keyed = (dash ? 3 : 1) + 1;
                const double hold = 0.5 * d.spread(o.elementSpread);
                push(hold * dot, true, dash);
                push((keyed - hold) * dot, false);
                continue;
            }
            double press = dash ? o.dash * d.spread(o.elementSpread) : 1 + heavier;
            double gap = o.elementGap - heavier;
            if (o.machineDots) {
                gap = 1;
                press = dash ? press : 1;
            } else {
                press = dash ? press + heavier : press * d.spread(o.elementSpread);
                gap *= d.spread(o.elementSpread);
            }
            push(press * dot, true);
            if (e + 1 < code.size()) push(gap * dot, false);
        }
    };
    const auto paddleCorrection = [&o](double gap) { return o.kind == Kind::paddles ? gap - 1 : gap; };
    for (std::size_t w = 0; w < words.size(); ++w) {
        const double place = words.size() > 1 ? static_cast<double>(w) / (words.size() - 1) : 0;
        double tempo = (1 + o.trend * (place - 0.5)) *
                       (1 + o.drift * std::sin(driftPhase + 6.283 * static_cast<double>(w) / driftPeriod));
        if (familiarWord(words[w])) tempo *= o.familiar;
        std::string word = words[w];
        if (o.mistake > 0 && word.size() > 1 && d.chance(o.mistake)) {
            // A wrong letter partway, the error sign after a letter gap, then the word whole.
            const std::size_t wrongAt = 1 + static_cast<std::size_t>(d.unit() * (word.size() - 1));
            std::string slip =
                word.substr(0, wrongAt) + static_cast<char>('A' + (word[wrongAt] - 'A' + 7) % 26);
            if (word[wrongAt] < 'A' || word[wrongAt] > 'Z') slip = word.substr(0, wrongAt) + "T";
            const auto codes = wordCodes(slip);
            const double dot = (o.kind == Kind::paddles ? 1 : tempo) * nominalDot;
            for (std::size_t c = 0; c < codes.size(); ++c) {
                keyCode(codes[c], dot);
                push(paddleCorrection(o.letterGap * d.spread(o.gapSpread)) * tempo * nominalDot, false);
            }
            const int dots = 7 + static_cast<int>(d.unit() * 4);  // 7 to 10
            keyCode(std::string(static_cast<std::size_t>(dots), '.'), dot);
            push(paddleCorrection(o.wordGap * d.spread(o.gapSpread)) * tempo * nominalDot, false);
        }
        const auto codes = wordCodes(word);
        for (std::size_t c = 0; c < codes.size(); ++c) {
            const bool digit = word[c] >= '0' && word[c] <= '9';
            const double dot = tempo * (digit ? o.digits : 1) * nominalDot;
            keyCode(codes[c], o.kind == Kind::paddles ? nominalDot : dot);
            if (c + 1 < codes.size()) {
                double gap = o.letterGap * d.spread(o.gapSpread);
                if (o.hesitation > 0 && d.chance(o.hesitation)) gap = d.between(3, 10) + o.letterGap;
                push(paddleCorrection(gap) * dot, false);
            }
        }
        if (w + 1 < words.size())
            push(paddleCorrection(o.wordGap * d.spread(o.gapSpread)) * tempo * nominalDot, false);
    }
    if (!o.bounce) return out;
    // Contact bounce: one or two breaks of 1-3 ms a few ms after each make.
    std::vector<app::KeySegment> bounced;
    for (const app::KeySegment& segment : out) {
        if (!segment.down) {
            bounced.push_back(segment);
            continue;
        }
        double left = segment.seconds;
        const int breaks = 1 + static_cast<int>(d.unit() * 2);
        for (int b = 0; b < breaks; ++b) {
            const double before = d.between(0.001, 0.005);
            const double gap = d.between(0.001, 0.003);
            if (before + gap + 0.002 > left) break;
            bounced.push_back({before, true});
            bounced.push_back({gap, false});
            left -= before + gap;
        }
        bounced.push_back({left, true});
    }
    return bounced;
}

// Characters to insert, delete or change to turn the reading into the text keyed: the
// reading's errors, for a character error rate.
inline std::size_t editDistance(const std::string& a, const std::string& b) {
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

}  // namespace hands
