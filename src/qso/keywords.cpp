#include "qso/keywords.h"

#include "platform/platform.h"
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

std::string englishKeyword(const std::string& over) {
    if (tooShort(over)) return "?";
    if (signsOff(over)) return "QSOEND";
    if (has(over, "QSL?") || has(over, "QSL ?")) return "OKQSL";
    if (hasBoth(over, "QRA", "?") || hasBoth(over, "QRA", "PSE")) return "QRA?";
    if (hasBoth(over, "RIG", "?") || hasBoth(over, "RIG", "PSE")) return "RIG?";
    if (hasBoth(over, "QTH", "PSE") || hasBoth(over, "QTH", "?")) return "QTH?";
    if (hasBoth(over, "PSE", "QSL")) return "PSEQSL";
    if (hasBoth(over, "QRA", " BK ")) return "QRABK";
    if (hasBoth(over, "QTH", " BK ")) return "QTHBK";
    return "";
}

// Inside a kana passage the operator's BK arrives as the kana of the same signs, ﾊﾜ.
std::string wabunKeyword(const std::string& over) {
    using platform::sjis;
    if (tooShort(over)) return "?";
    if (signsOff(over) || has(over, sjis("ｻﾖｳﾅﾗ"))) return "QSOEND";
    if (has(over, sjis("ｶｰﾄﾞ"))) return "PSEQSL";
    if (has(over, sjis("ｵﾅﾏｴﾊ"))) return "QRA?";
    if (has(over, sjis("ﾄﾞｺ"))) return "QTH?";
    if (hasBoth(over, "PSE", "QSL")) return "PSEQSL";
    if (hasBoth(over, sjis("ﾅﾏｴﾊ"), sjis(" ﾊﾜ "))) return "QRABK";
    if (hasBoth(over, sjis("ｼﾞﾕｳｼﾖ"), sjis(" ﾊﾜ "))) return "QTHBK";
    return "";
}

void parseEnglishKeyword(CoreState& s) {
    s.operatorText = platform::upperCase(s.operatorText);
    s.overKeyword = englishKeyword(s.operatorText);
}

void parseWabunKeyword(CoreState& s) {
    s.operatorText = platform::upperCase(s.operatorText);
    s.overKeyword = wabunKeyword(s.operatorText);
}
