// The doubtful gaps only matter within the stretch between two gaps that are surely word gaps,
// so each stretch is read its own best way, its doubtful gaps turned one or two at a time
// while that reads better. A gap read against its threshold costs the more the further it is
// from it, so only words the contact expects pay for it.
#include "morse/final_reading.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <set>
#include <vector>

namespace {

// A word gap up to this many times the word threshold may be a hesitation inside a word; a
// letter gap this share below it may end a word. The letters themselves stay as keyed.
constexpr double hesitationRange = 3.5;
constexpr double runTogetherRange = 1.25;
// What taking a gap against its threshold costs, per natural logarithm of the distance.
constexpr double againstCost = 4;
// What a character that reads as none costs, and a word the contact does not expect, by its
// length: a word is cut into expected pieces only where no stray piece is left.
constexpr double unreadCost = 3;
constexpr double strayWordCost = 1;
constexpr double strayCharacterCost = 0.5;

struct Doubt {
    std::size_t gap;
    Gap other;
    double cost;
};

std::vector<Doubt> doubtsOf(const WholeReading& w, const std::vector<Gap>& kinds) {
    std::vector<Doubt> doubts;
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        const double g = w.gaps[i];
        switch (kinds[i]) {
        case Gap::word:
            if (g < hesitationRange * w.wordGap) doubts.push_back({i, Gap::letter, std::log(g / w.wordGap)});
            break;
        case Gap::letter:
            if (runTogetherRange * g >= w.wordGap) doubts.push_back({i, Gap::word, std::log(w.wordGap / g)});
            break;
        case Gap::element: break;
        }
    }
    return doubts;
}

// The words of presses `first` to `last` with the gaps between them taken as `kinds` says.
double stretchScore(const WholeReading& w, const std::vector<Gap>& kinds, std::size_t first, std::size_t last,
                    const ExpectedCalls& calls, const CodeReader& decode) {
    double score = 0;
    std::string word, code;
    const auto endLetter = [&] {
        const std::string c = decode(code);
        if (c.empty() || c == "-")
            score -= unreadCost;
        else
            word += c;
        code.clear();
    };
    const auto endWord = [&] {
        endLetter();
        const double expected = expectedScore(word, calls);
        score +=
            expected > 0 ? expected : -strayWordCost - strayCharacterCost * static_cast<double>(word.size());
        word.clear();
    };
    for (std::size_t i = first; i <= last; ++i) {
        code += w.elements[i];
        if (i == last) break;
        if (kinds[i] == Gap::letter) endLetter();
        if (kinds[i] == Gap::word) endWord();
    }
    endWord();
    return score;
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

}  // namespace

double expectedScore(const std::string& word, const ExpectedCalls& calls) {
    // The words of a contact: Q-codes, prosigns, abbreviations.
    static const std::set<std::string> words = {
        "CQ",   "DE",  "K",     "KN",   "AR",    "SK",   "BK",   "BT",   "R",   "TNX", "TKS",  "TU",   "FB",
        "OM",   "YL",  "UR",    "RST",  "NAME",  "QTH",  "QTH?", "RIG",  "ANT", "WX",  "HW",   "HW?",  "CPY",
        "PSE",  "AGN", "ES",    "GM",   "GA",    "GE",   "GN",   "73",   "88",  "GL",  "CU",   "DR",   "FER",
        "CALL", "HR",  "IS",    "MY",   "SRI",   "BURO", "QSL",  "QSL?", "VIA", "OP",  "HI",   "RPRT", "TEST",
        "FINE", "QRZ", "QRZ?",  "QRS",  "QRQ",   "QSO",  "QRM",  "QRN",  "QSB", "QSY", "QRP",  "QRT",  "QRL",
        "QRL?", "QRV", "QRX",   "QRA",  "QRA?",  "NR",   "WKD",  "HPE",  "SN",  "ABT", "BEST", "VY",   "GD",
        "DX",   "NW",  "SOLID", "COPY", "CONDX", "OK",   "YES",  "NO",   "AND", "THE", "FOR",  "WATTS"};
    const double length = static_cast<double>(word.size());
    if (word.empty()) return 0;
    if (word == calls.station || word == calls.own) return 3 * length;
    if (words.count(word) || isReport(word)) return 2 * length;
    if (callShaped(word)) return length;
    return 0;
}

std::string finalReading(const KeyReader& r, const ExpectedCalls& calls, const CodeReader& decode,
                         bool overEnded) {
    const WholeReading w = wholeReading(r);
    if (w.elements.empty()) return "";
    std::vector<Gap> kinds = gapKinds(w);
    const std::vector<Doubt> doubts = doubtsOf(w, kinds);
    // Stretches run between word gaps that are no doubt.
    std::vector<bool> doubtful(kinds.size(), false);
    for (const Doubt& d : doubts) doubtful[d.gap] = true;
    std::size_t first = 0;
    for (std::size_t end = 0; end <= kinds.size(); ++end) {
        if (end < kinds.size() && (kinds[end] != Gap::word || doubtful[end])) continue;
        std::vector<Doubt> mine;
        for (const Doubt& d : doubts)
            if (d.gap >= first && d.gap < end) mine.push_back(d);
        // From the reading as keyed, the doubtful gaps, one or two at a time, go the other way
        // while that reads better.
        std::vector<Gap> best = kinds;
        std::vector<bool> turned(mine.size(), false);
        double cost = 0;
        double bestNet = stretchScore(w, kinds, first, end, calls, decode);
        const auto turn = [&](std::vector<Gap>& gaps, double& total, std::size_t k) {
            gaps[mine[k].gap] = turned[k] ? kinds[mine[k].gap] : mine[k].other;
            total += (turned[k] ? -1 : 1) * againstCost * mine[k].cost;
        };
        for (bool better = true; better;) {
            better = false;
            for (std::size_t a = 0; a < mine.size() && !better; ++a) {
                for (std::size_t b = a; b < mine.size() && !better; ++b) {
                    std::vector<Gap> tried = best;
                    double triedCost = cost;
                    turn(tried, triedCost, a);
                    if (b != a) turn(tried, triedCost, b);
                    const double net = stretchScore(w, tried, first, end, calls, decode) - triedCost;
                    if (net <= bestNet + 1e-9) continue;
                    bestNet = net;
                    best = std::move(tried);
                    cost = triedCost;
                    turned[a] = !turned[a];
                    if (b != a) turned[b] = !turned[b];
                    better = true;
                }
            }
        }
        for (std::size_t i = first; i < end; ++i) kinds[i] = best[i];
        first = end + 1;
    }
    return spelt(w, kinds, overEnded);
}
