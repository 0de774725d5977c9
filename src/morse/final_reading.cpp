// The over is cut into words at its gaps: a gap that is surely a word gap always parts two
// words, a doubtful one may. Each word is read as keyed, or as a word the contact expects
// whose dots, dashes and gaps it nearly is; the cut and readings that score best over the
// whole over win. Taking a press or a gap against its threshold costs the more the further it
// is from it, and only a doubtful one may be taken so, so only words the contact expects pay
// for it: a word that fits none is read as keyed.
#include "morse/final_reading.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <vector>

namespace {

// A word gap up to this many times the word threshold may be a hesitation inside a word; a
// letter gap this share below it may end a word.
constexpr double hesitationRange = 3.5;
constexpr double runTogetherRange = 2;
// A press this near the length that parts dots from dashes may be either; a gap between
// elements this near the one that ends a character may end it, a letter gap this near it
// may be inside the character.
constexpr double pressRange = 1.4;
constexpr double elementAsLetterRange = 1.5;
constexpr double letterAsElementRange = 1.3;
// What taking a press or gap against its threshold costs, per natural logarithm of the distance.
constexpr double againstCost = 4;
// And what cutting a word in two costs besides: words the hand runs together are cut where
// each piece is a word the contact expects, and not for the sake of a few short ones.
constexpr double cutCost = 3;
// An over that has ended is expected to end with a sign that ends it, even one the hand ran
// into the word before.
constexpr double endSignBonus = 3;
// What a character that reads as none costs, and a word the contact does not expect, by its
// length: a word is cut into expected pieces only where no stray piece is left.
constexpr double unreadCost = 3;
constexpr double strayWordCost = 1;
constexpr double strayCharacterCost = 0.5;
constexpr double beyondDoubt = std::numeric_limits<double>::infinity();

// The words of a contact: Q-codes, prosigns, abbreviations.
const std::set<std::string>& contactWords() {
    static const std::set<std::string> words = {
        "CQ",  "DE",  "K",    "KN",   "AR",   "SK",    "BK",   "BT",   "R",     "TNX",  "TKS",   "TU",
        "FB",  "OM",  "YL",   "UR",   "RST",  "NAME",  "QTH",  "QTH?", "RIG",   "ANT",  "WX",    "HW",
        "HW?", "CPY", "PSE",  "AGN",  "ES",   "GM",    "GA",   "GE",   "GN",    "73",   "88",    "GL",
        "CU",  "DR",  "FER",  "CALL", "HR",   "IS",    "MY",   "SRI",  "BURO",  "QSL",  "QSL?",  "VIA",
        "OP",  "HI",  "RPRT", "TEST", "FINE", "QRZ",   "QRZ?", "QRS",  "QRQ",   "QSO",  "QRM",   "QRN",
        "QSB", "QSY", "QRP",  "QRT",  "QRL",  "QRL?",  "QRV",  "QRX",  "QRA",   "QRA?", "NR",    "WKD",
        "HPE", "SN",  "ABT",  "BEST", "VY",   "GD",    "DX",   "NW",   "SOLID", "COPY", "CONDX", "OK",
        "YES", "NO",  "AND",  "THE",  "FOR",  "WATTS", "E E"};
    return words;
}

// What reading a gap keyed as `keyed` as `as` costs: beyondDoubt where it is no doubt.
double gapCost(const WholeReading& w, std::size_t gap, Gap keyed, Gap as) {
    const double g = w.gaps[gap];
    if (as == keyed) return 0;
    const auto against = [](double ratio, double range) {
        return ratio < range ? againstCost * std::log(ratio) : beyondDoubt;
    };
    if (keyed == Gap::element && as == Gap::letter) return against(w.charGap / g, elementAsLetterRange);
    if (keyed == Gap::letter && as == Gap::element) return against(g / w.charGap, letterAsElementRange);
    if (keyed == Gap::letter && as == Gap::word) return cutCost + against(w.wordGap / g, runTogetherRange);
    if (keyed == Gap::word && as == Gap::letter) return against(g / w.wordGap, hesitationRange);
    return beyondDoubt;
}

double pressCost(const WholeReading& w, std::size_t press, char as) {
    if (w.elements[press] == as) return 0;
    const double ratio = std::exp(std::abs(std::log(w.pressShares[press])));
    return ratio < pressRange ? againstCost * std::log(ratio) : beyondDoubt;
}

// A word the contact expects as it is keyed: its elements and the gaps between them.
struct ExpectedWord {
    std::string elements;
    std::vector<Gap> inside;
    double score = 0;
    bool endsOver = false;
    bool callOrDe = false;
};

bool endsOver(const std::string& word) {
    return word == "K" || word == "KN" || word == "AR" || word == "E E";
}

// The words a doubtful press or gap may be taken for, spelt by `decode` backwards.
std::vector<ExpectedWord> expectedWords(const ExpectedCalls& calls, const CodeReader& decode,
                                        double endBonus) {
    std::map<char, std::string> codes;
    for (std::size_t length = 1; length <= 6; ++length) {
        for (unsigned bits = 0; bits < (1u << length); ++bits) {
            std::string code;
            for (std::size_t e = 0; e < length; ++e) code += (bits >> e) & 1 ? '-' : '.';
            const std::string c = decode(code);
            if (c.size() == 1 && c != "-") codes.emplace(c[0], code);
        }
    }
    std::vector<std::string> texts(contactWords().begin(), contactWords().end());
    for (const std::string& text : {calls.station, calls.own, std::string("599"), std::string("5NN")})
        texts.push_back(text);
    std::vector<ExpectedWord> words;
    for (const std::string& text : texts) {
        ExpectedWord word;
        word.endsOver = endsOver(text);
        word.callOrDe = text == calls.station || text == calls.own || text == "DE";
        word.score = expectedScore(text, calls) + (word.endsOver ? endBonus : 0);
        Gap before = Gap::letter;
        for (char c : text) {
            if (c == ' ') {
                before = Gap::word;
                continue;
            }
            const auto code = codes.find(c);
            if (code == codes.end()) {
                word.score = 0;
                break;
            }
            if (!word.elements.empty()) word.inside.push_back(before);
            before = Gap::letter;
            for (std::size_t e = 0; e < code->second.size(); ++e) {
                if (e > 0) word.inside.push_back(Gap::element);
                word.elements += code->second[e];
            }
        }
        if (word.score > 0) words.push_back(std::move(word));
    }
    return words;
}

bool isLetter(char c) { return c >= 'A' && c <= 'Z'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A prefix of one or two characters with a letter in it, a digit, and one to four letters; an
// area digit or a portable's sign after "/".
bool callShaped(const std::string& word) {
    const std::size_t slash = word.find('/');
    const std::string call = word.substr(0, slash);
    if (slash != std::string::npos) {
        static const std::set<std::string> portables = {"P", "M", "MM", "AM", "QRP"};
        const std::string portable = word.substr(slash + 1);
        if (!(portable.size() == 1 && isDigit(portable[0])) && !portables.count(portable)) return false;
    }
    std::size_t suffix = call.size();
    while (suffix > 0 && isLetter(call[suffix - 1])) --suffix;
    const std::size_t letters = call.size() - suffix;
    if (letters < 1 || letters > 4 || suffix < 2 || !isDigit(call[suffix - 1])) return false;
    const std::string prefix = call.substr(0, suffix - 1);
    return prefix.size() <= 2 && std::any_of(prefix.begin(), prefix.end(), isLetter) &&
           std::all_of(prefix.begin(), prefix.end(), [](char c) { return isLetter(c) || isDigit(c); });
}

// 599, 579, 5NN: a readability, a strength and a tone, or their cut numbers.
bool isReport(const std::string& word) {
    const auto digitOrN = [](char c) { return c == 'N' || (c >= '1' && c <= '9'); };
    return word.size() == 3 && word[0] >= '1' && word[0] <= '5' && digitOrN(word[1]) && digitOrN(word[2]);
}

// A word of the over as read: what it scores, and whether it is a call or the DE before one,
// which a slip run into it does not take with it.
struct Piece {
    double value = -beyondDoubt;
    bool callOrDe = false;
};

// The over being read: its presses and gaps, and the words it may be read as.
struct Over {
    const WholeReading& w;
    const std::vector<Gap>& keyed;
    const ExpectedCalls& calls;
    const CodeReader& decode;
    std::vector<ExpectedWord> words;
    double endBonus;
    std::map<std::string, std::string> decoded;
    // Whether the presses from each on to the over's end may be a sign that ends it.
    std::vector<bool> endSignFrom = std::vector<bool>(w.elements.size() + 1, false);

    std::string text(const std::string& code) {
        auto found = decoded.find(code);
        if (found == decoded.end()) found = decoded.emplace(code, decode(code)).first;
        return found->second;
    }

    // Presses `first` to `last` as one word, its gaps as keyed but for word gaps taken as letter
    // gaps. A word cut from the letters around it must be one the contact expects: a word it
    // does not know is not cut into pieces. What an error sign takes back scores as a word of
    // its own, and the word is what follows the sign; a slip it takes back is cut from the word
    // before it only where that is a call or DE.
    Piece asKeyed(std::size_t first, std::size_t last, bool afterCallOrDe) {
        const bool cutBefore = first > 0 && keyed[first - 1] != Gap::word;
        const bool cut =
            cutBefore || (last + 1 < w.elements.size() && keyed[last] != Gap::word && !endSignFrom[last + 1]);
        double score = 0;
        std::string word, code;
        bool errorSign = false, takenBack = false;
        const auto endLetter = [&] {
            const std::string c = text(code);
            if (code.size() >= errorSignDots && code.find('-') == std::string::npos) {
                errorSign = true;
                if (!word.empty()) score += wordScore(word);
                takenBack = takenBack || !word.empty();
                word.clear();
            } else if (c.empty() || c == "-") {
                score -= unreadCost;
            } else {
                word += c;
            }
            code.clear();
        };
        for (std::size_t i = first; i <= last; ++i) {
            code += w.elements[i];
            if (i == last) break;
            if (keyed[i] != Gap::element) endLetter();
            if (keyed[i] == Gap::word) score -= gapCost(w, i, Gap::word, Gap::letter);
        }
        endLetter();
        if (takenBack && cutBefore && !afterCallOrDe) return {};
        // The error sign may stand alone: it takes back the word before it.
        if (errorSign && word.empty()) return {score, false};
        const double expected =
            expectedScore(word, calls) + (last + 1 == w.elements.size() && endsOver(word) ? endBonus : 0);
        if (cut && expected <= 0) return {};
        return {score + (expected > 0 ? expected : wordScore(word)),
                word == calls.station || word == calls.own || word == "DE" || callShaped(word)};
    }

    double wordScore(const std::string& word) const {
        const double expected = expectedScore(word, calls);
        return expected > 0 ? expected
                            : -strayWordCost - strayCharacterCost * static_cast<double>(word.size());
    }

    // The same presses as `word`: beyondDoubt where a press or gap it needs is no doubt.
    double asExpected(std::size_t first, const ExpectedWord& word) {
        double cost = 0;
        for (std::size_t e = 0; e < word.elements.size() && cost < beyondDoubt; ++e) {
            cost += pressCost(w, first + e, word.elements[e]);
            if (e < word.inside.size()) cost += gapCost(w, first + e, keyed[first + e], word.inside[e]);
        }
        return word.score - cost;
    }
};

}  // namespace

double expectedScore(const std::string& word, const ExpectedCalls& calls) {
    const double length = static_cast<double>(word.size());
    if (word.empty()) return 0;
    if (word == calls.station || word == calls.own) return 3 * length;
    if (contactWords().count(word) || isReport(word)) return 2 * length;
    if (callShaped(word)) return length;
    return 0;
}

std::string finalReading(const KeyReader& r, const ExpectedCalls& calls, const CodeReader& decode,
                         bool overEnded) {
    const WholeReading w = wholeReading(r);
    const std::size_t n = w.elements.size();
    if (n == 0) return "";
    const std::vector<Gap> keyed = gapKinds(w);
    const double endBonus = overEnded ? endSignBonus : 0;
    Over over{w, keyed, calls, decode, expectedWords(calls, decode, endBonus), endBonus, {}};
    if (overEnded)
        for (const ExpectedWord& word : over.words)
            if (word.endsOver && word.elements.size() <= n &&
                over.asExpected(n - word.elements.size(), word) > -beyondDoubt)
                over.endSignFrom[n - word.elements.size()] = true;
    // Where a word may end, and what ending it there costs; at a sure word gap it must.
    std::vector<double> endCost(n, 0);
    std::vector<bool> mustEnd(n, true);
    for (std::size_t i = 0; i + 1 < n; ++i) {
        endCost[i] = gapCost(w, i, keyed[i], Gap::word);
        mustEnd[i] = keyed[i] == Gap::word && gapCost(w, i, Gap::word, Gap::letter) == beyondDoubt;
    }
    // The characters of the word each press is in, as keyed.
    std::vector<std::size_t> characters(n, 1);
    for (std::size_t first = 0, i = 0; i < n; ++i) {
        if (i + 1 < n && keyed[i] != Gap::word) continue;
        std::size_t count = 1;
        for (std::size_t g = first; g < i; ++g) count += keyed[g] != Gap::element;
        std::fill(characters.begin() + static_cast<std::ptrdiff_t>(first),
                  characters.begin() + static_cast<std::ptrdiff_t>(i + 1), count);
        first = i + 1;
    }
    // The best reading of presses before each word start: its score, and its last word's
    // first press and expected word (none when read as keyed).
    struct Best {
        double score = -beyondDoubt;
        std::size_t from = 0;
        const ExpectedWord* as = nullptr;
        bool callOrDe = false;  // whether that word is a call or DE
    };
    std::vector<Best> best(n + 1);
    best[0].score = 0;
    const auto offer = [&](std::size_t first, std::size_t last, Piece piece, const ExpectedWord* as) {
        const double score = best[first].score + piece.value - (last + 1 < n ? endCost[last] : 0);
        if (score > best[last + 1].score + 1e-9) best[last + 1] = {score, first, as, piece.callOrDe};
    };
    for (std::size_t first = 0; first < n; ++first) {
        if (best[first].score == -beyondDoubt) continue;
        for (std::size_t last = first; last < n; ++last) {
            if (last + 1 < n && endCost[last] == beyondDoubt) continue;
            if (const Piece piece = over.asKeyed(first, last, best[first].callOrDe);
                piece.value > -beyondDoubt)
                offer(first, last, piece, nullptr);
            if (mustEnd[last]) break;
        }
        // A word is taken for another only where it starts as keyed, after a word gap, and
        // ends at one or at a letter gap that may be one, as a fast DE runs into the call
        // after it: a piece of a word the contact does not know is no word it knows. Nor is a lone
        // character among lone characters: it is a letter of a word keyed spaced out. A sign
        // that ends the over is read only at its end, and there even where the hand ran it
        // into the word before.
        const bool standsApart = first == 0 || keyed[first - 1] == Gap::word;
        const std::size_t before = first > 0 ? characters[first - 1] : 0;
        for (const ExpectedWord& word : over.words) {
            const std::size_t last = first + word.elements.size() - 1;
            if (last >= n || (last + 1 < n && keyed[last] != Gap::word && endCost[last] == beyondDoubt))
                continue;
            if (word.endsOver ? last + 1 < n : !standsApart) continue;
            if (characters[first] == 1 && std::max(before, last + 1 < n ? characters[last + 1] : 0) == 1)
                continue;
            bool crossesWordGap = false;
            for (std::size_t i = first; i < last; ++i) crossesWordGap = crossesWordGap || mustEnd[i];
            if (crossesWordGap) continue;
            if (const double value = over.asExpected(first, word); value > -beyondDoubt)
                offer(first, last, {value, word.callOrDe}, &word);
        }
    }
    WholeReading read = w;
    std::vector<Gap> kinds = keyed;
    for (std::size_t end = n; end > 0;) {
        const Best& b = best[end];
        const std::size_t first = b.from;
        for (std::size_t i = first; i + 1 < end; ++i) {
            if (b.as) {
                read.elements[i] = b.as->elements[i - first];
                kinds[i] = b.as->inside[i - first];
            } else if (kinds[i] == Gap::word) {
                kinds[i] = Gap::letter;
            }
        }
        if (b.as) read.elements[end - 1] = b.as->elements.back();
        if (end < n) kinds[end - 1] = Gap::word;
        end = first;
    }
    return spelt(read, kinds, overEnded);
}
