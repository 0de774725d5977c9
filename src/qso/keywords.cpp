/*
 * Turns the operator's over into one keyword by trying substring tests in a fixed order, where the
 * first hit wins. The parse functions put operatorText in capitals, store it back and set
 * overKeyword, which the exchange then answers. Since an over can satisfy several rules, moving a
 * rule changes the station's answers.
 */
#include "qso/keywords.h"

#include "platform/text.h"
#include "state/core_state.h"

namespace {

bool has(const std::string& over, const std::string& word) { return over.find(word) != std::string::npos; }

bool hasBoth(const std::string& over, const std::string& a, const std::string& b) {
    return has(over, a) && has(over, b);
}

// An over of at most one character, blanks included, was not copied.
bool tooShort(const std::string& over) { return over.size() <= 1; }

bool signsOff(const std::string& over) { return has(over, "73") || has(over, "88"); }

}  // namespace

OverKeyword englishKeyword(const std::string& over) {
    if (tooShort(over)) return OverKeyword::notCopied;
    // A sign-off beats any question in the same over: "RIG? 73" gives qsoEnd.
    if (signsOff(over)) return OverKeyword::qsoEnd;
    // Stands before the PSE rule, so "PSE QSL?" gives okQsl and not pseQsl.
    if (has(over, "QSL?") || has(over, "QSL ?")) return OverKeyword::okQsl;
    if (hasBoth(over, "QRA", "?") || hasBoth(over, "QRA", "PSE")) return OverKeyword::qraQuestion;
    if (hasBoth(over, "RIG", "?") || hasBoth(over, "RIG", "PSE")) return OverKeyword::rigQuestion;
    if (hasBoth(over, "QTH", "PSE") || hasBoth(over, "QTH", "?")) return OverKeyword::qthQuestion;
    if (hasBoth(over, "PSE", "QSL")) return OverKeyword::pseQsl;
    // BK needs a blank on both sides: "QRA BK " matches, but "QRA BK" without the last blank gives
    // none.
    if (hasBoth(over, "QRA", " BK ")) return OverKeyword::qraBk;
    if (hasBoth(over, "QTH", " BK ")) return OverKeyword::qthBk;
    return OverKeyword::none;
}

// Inside a kana passage the operator's BK arrives as the kana of the same signs, ﾊﾜ.
OverKeyword wabunKeyword(const std::string& over) {
    using platform::sjis;
    if (tooShort(over)) return OverKeyword::notCopied;
    if (signsOff(over) || has(over, sjis("ｻﾖｳﾅﾗ"))) return OverKeyword::qsoEnd;
    if (has(over, sjis("ｶｰﾄﾞ"))) return OverKeyword::pseQsl;
    // Must stay ahead of the qraBk rule below: its word contains that rule's shorter ﾅﾏｴﾊ, so in
    // the other order a full question with ﾊﾜ would get the short answer.
    if (has(over, sjis("ｵﾅﾏｴﾊ"))) return OverKeyword::qraQuestion;
    if (has(over, sjis("ﾄﾞｺ"))) return OverKeyword::qthQuestion;
    if (hasBoth(over, "PSE", "QSL")) return OverKeyword::pseQsl;
    if (hasBoth(over, sjis("ﾅﾏｴﾊ"), sjis(" ﾊﾜ "))) return OverKeyword::qraBk;
    if (hasBoth(over, sjis("ｼﾞﾕｳｼﾖ"), sjis(" ﾊﾜ "))) return OverKeyword::qthBk;
    return OverKeyword::none;
}

void parseEnglishKeyword(CoreState& s) {
    // The tests look for capitals only, and later readers of operatorText see the capitals too.
    s.operatorText = platform::upperCase(s.operatorText);
    s.overKeyword = englishKeyword(s.operatorText);
}

void parseWabunKeyword(CoreState& s) {
    s.operatorText = platform::upperCase(s.operatorText);
    s.overKeyword = wabunKeyword(s.operatorText);
}
