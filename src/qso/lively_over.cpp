/*
 * Reads an operator's over as blank-separated words and compares them exactly, so capitals are
 * expected. readOver walks the words once, setting flags for what is asked and cutting out the
 * name, town and rig that follow their keywords, then looks again for a report. copiedCall judges
 * instead whether an over is a valid call to the station and gives the call as it was sent,
 * tolerating one wrong character through oneCharacterApart.
 */
#include "qso/lively_over.h"

#include <algorithm>
#include <iterator>
#include <sstream>

namespace {

// Words that end a name, a town or a rig: the next item of the over or its end.
bool isStopWord(const std::string& w) {
    static const char* const stops[] = {"RIG", "NAME", "OP",  "ANT", "PWR", "WX", "HW",   "HW?", "BK",  "K",
                                        "KN",  "AR",   "SK",  "BT",  "=",   "ES", "AND",  "-",   "+",   "(",
                                        "TNX", "TKS",  "UR",  "RST", "DE",  "73", "88",   "QTH", "QSL", "?",
                                        "PSE", "AGN",  "QRS", "QRQ", "FB",  "R",  "<AR>", "<KN>"};
    // A word holding a question mark also ends an item, so questions such as "RIG?" need no entry
    // in the list.
    return std::find(std::begin(stops), std::end(stops), w) != std::end(stops) ||
           w.find('?') != std::string::npos;
}

bool isFiller(const std::string& w) { return w == "IS" || w == "HR" || w == "HERE" || w == "NR"; }

// A report of three characters: 1-5, then 1-9 or N twice ("599", "5NN"); N read as 9.
std::optional<std::string> reportOf(const std::string& w) {
    const auto digitOrN = [](char c) { return c == 'N' || (c >= '1' && c <= '9'); };
    // "5NN" becomes 599 and "57N" 579; "500" is refused because 0 is neither N nor 1 to 9.
    if (w.size() != 3 || w[0] < '1' || w[0] > '5' || !digitOrN(w[1]) || !digitOrN(w[2])) return std::nullopt;
    std::string report = w;
    std::replace(report.begin(), report.end(), 'N', '9');
    return report;
}

// Up to `most` words after position i (fillers skipped), ended by a stop word or a repeat.
std::string itemAfter(const std::vector<std::string>& words, std::size_t i, std::size_t most) {
    std::string item;
    std::vector<std::string> taken;
    for (std::size_t j = i + 1; j < words.size() && taken.size() < most; ++j) {
        const std::string& w = words[j];
        // Fillers are skipped only before the first word taken; later ones become part of the
        // item.
        if (taken.empty() && isFiller(w)) continue;
        // Operators send items twice, and the first word coming round again marks the second copy:
        // "QTH IS NEW YORK NEW YORK" gives "NEW YORK". The item is empty when a stop word follows
        // at once.
        if (isStopWord(w) || (!taken.empty() && w == taken.front())) break;
        taken.push_back(w);
    }
    for (const std::string& w : taken) item += (item.empty() ? "" : " ") + w;
    return item;
}

// Words that may close an over without adding content: copiedCall strips them from the end, and
// readOver ignores them when judging whether an over is nothing but question marks.
bool isEndWord(const std::string& w) {
    return w == "K" || w == "KN" || w == "AR" || w == "BK" || w == "+" || w == "(" || w == "<AR>" ||
           w == "<KN>" || w == "PSE";
}

}  // namespace

std::vector<std::string> overWords(const std::string& over) {
    std::istringstream in(over);
    std::vector<std::string> words;
    // Extraction skips any run of blanks, so no word is ever empty.
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

OverReading readOver(const std::string& over, const std::string& operatorCall) {
    const std::vector<std::string> words = overWords(over);
    OverReading r;
    // Gives an empty string after the last word, which lets the "?" test run without a bounds
    // check.
    const auto next = [&words](std::size_t i) { return i + 1 < words.size() ? words[i + 1] : std::string(); };
    bool onlyQuestionMarks = !words.empty();
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& w = words[i];
        // Covers a question mark sent apart from its word: "NAME ?" asks just as "NAME?" does, and
        // is not read as a name being given.
        const bool questioned = next(i) == "?";
        if (w != "?" && !isEndWord(w)) onlyQuestionMarks = false;
        if (w == "NAME?" || w == "OP?" || w == "QRA?" ||
            ((w == "NAME" || w == "OP" || w == "QRA") && questioned))
            r.asksName = true;
        else if ((w == "NAME" || w == "OP") && r.name.empty())
            r.name = itemAfter(words, i, 1);
        if (w == "QTH?" || (w == "QTH" && questioned))
            r.asksQth = true;
        else if (w == "QTH" && r.qth.empty())
            r.qth = itemAfter(words, i, 3);
        if (w == "RIG?" || (w == "RIG" && questioned))
            r.asksRig = true;
        else if (w == "RIG" && r.rig.empty())
            r.rig = itemAfter(words, i, 3);
        // "PSE QSL" asks as well, but only with PSE directly before it.
        if (w == "QSL?" || (w == "QSL" && (questioned || (i > 0 && words[i - 1] == "PSE")))) r.asksQsl = true;
        if (w == "WX?" || (w == "WX" && questioned)) r.asksWeather = true;
        if (w == "AGN" || w == "AGN?" || w == "RPT?" || (w == "RPT" && questioned)) r.asksRepeat = true;
        if (w == "QRS" || w == "QRS?") r.asksSlower = true;
        if (w == "QRQ" || w == "QRQ?") r.asksFaster = true;
        if (w == "73" || w == "88" || w == "SK" || w == "<SK>" || w == "%") r.signsOff = true;
        if (w == operatorCall) r.namesOwnCall = true;
        if (r.report.empty() && (w == "RST" || w == "UR")) {
            // Looks at most two words ahead, enough for "UR RST 5NN": from UR the second word is
            // the report.
            for (std::size_t j = i + 1; j < words.size() && j <= i + 2; ++j)
                if (const auto report = reportOf(words[j])) r.report = *report;
        }
    }
    // Without RST or UR before it, a number needs an N to count: "5NN" is taken, while a bare 145
    // is not mistaken for a report.
    if (r.report.empty())
        for (const std::string& w : words)
            if (const auto report = reportOf(w); report && w.find('N') != std::string::npos)
                r.report = *report;
    // "? K" asks for a repeat. The search is needed because "K" alone also leaves
    // onlyQuestionMarks true.
    if (onlyQuestionMarks && std::find(words.begin(), words.end(), "?") != words.end()) r.asksRepeat = true;
    // Only a BK at the very end counts; one at the start merely opens the over.
    r.breakIn = !words.empty() && words.back() == "BK";
    return r;
}

// True for exactly one character changed, added or left out: ABCD against ABXD or ABD. Equal
// strings give false, so callers test equality separately.
bool oneCharacterApart(const std::string& a, const std::string& b) {
    if (a == b) return false;
    if (a.size() == b.size()) {
        int differ = 0;
        for (std::size_t i = 0; i < a.size(); ++i) differ += a[i] != b[i];
        return differ == 1;
    }
    const std::string& longer = a.size() > b.size() ? a : b;
    const std::string& shorter = a.size() > b.size() ? b : a;
    if (longer.size() != shorter.size() + 1) return false;
    // Leaves out each character of the longer string in turn and looks for the shorter one.
    for (std::size_t i = 0; i < longer.size(); ++i)
        if (longer.substr(0, i) + longer.substr(i + 1) == shorter) return true;
    return false;
}

// Yields the operator's call as the station copied it, possibly one character off, or nullopt when
// the over is no call to this station. The words are cleaned, split around DE, and then each side
// is checked.
std::optional<std::string> copiedCall(const std::string& over, const std::string& dxCall,
                                      const std::string& operatorCall) {
    std::vector<std::string> words = overWords(over);
    // A QRS or QRQ with the call asks for a speed, which the contact then takes.
    std::erase_if(words, [](const std::string& w) { return w == "QRS" || w == "QRQ"; });
    while (!words.empty() && isEndWord(words.back())) words.pop_back();
    // An over of nothing but end words and speed requests holds no call.
    if (words.empty()) return std::nullopt;
    // The blank before DE, or after it, left out.
    std::vector<std::string> split;
    for (const std::string& w : words) {
        // With dxCall ABC, "ABCDE" becomes ABC and DE. The size test demands two characters beyond
        // the call, so a call ending in D cannot share its D with DE.
        if (w.size() > dxCall.size() + 1 && w.starts_with(dxCall) && w.ends_with("DE")) {
            split.push_back(dxCall);
            split.push_back("DE");
        } else if (w.size() > 2 && w.starts_with("DE") &&
                   (w.substr(2) == operatorCall || oneCharacterApart(w.substr(2), operatorCall))) {
            // Split only when the rest is, or nearly is, the operator's call; other words that
            // begin with DE stay whole.
            split.push_back("DE");
            split.push_back(w.substr(2));
        } else {
            split.push_back(w);
        }
    }
    words = split;
    const auto de = std::find(words.begin(), words.end(), "DE");
    std::vector<std::string> called(words.begin(), de);
    // With DE, the words after it are the signature; without it, all words are kept here and the
    // station's call is taken off below.
    std::vector<std::string> signedWords(de == words.end() ? words.begin() : de + 1, words.end());
    if (de == words.end()) {
        // Without DE: the call alone, or the station's call and then the operator's.
        called.clear();
        while (!signedWords.empty() &&
               (signedWords.front() == dxCall || oneCharacterApart(signedWords.front(), dxCall)) &&
               signedWords.size() > 1)
            signedWords.erase(signedWords.begin());
    }
    // A word before DE that is not nearly the station's call means another station was called. An
    // empty left side, as in "DE" and the call, passes.
    for (const std::string& w : called)
        if (w != dxCall && !oneCharacterApart(w, dxCall)) return std::nullopt;
    if (signedWords.empty() || signedWords.size() > 3) return std::nullopt;
    // The call sent twice or three times counts once.
    if (std::all_of(signedWords.begin(), signedWords.end(),
                    [&signedWords](const std::string& w) { return w == signedWords.front(); }))
        signedWords.resize(1);
    // Joins a call broken up by blanks: "AB" and "1CD" make AB1CD. Repeats were reduced to one
    // word above, or they would be joined into a double call.
    std::string joined;
    for (const std::string& w : signedWords) joined += w;
    if (joined == operatorCall || oneCharacterApart(joined, operatorCall)) return joined;
    // Reached when the joined words do not fit, as when the call is followed by a badly sent
    // second copy; the first word alone then decides.
    if (signedWords.size() > 1 &&
        (signedWords.front() == operatorCall || oneCharacterApart(signedWords.front(), operatorCall)))
        return signedWords.front();
    return std::nullopt;
}
