/*
 * Gathers the texts of a contact in contactTexts, to which station texts and operator overs are
 * both added through addSentText. beginContactTexts and endContactTexts bracket the contact; while
 * it is open nothing already noted is dropped. At the end the lines move to lastContactTexts if
 * any were added.
 */
#include "logbook/contact_texts.h"

#include "state/core_state.h"

namespace {

bool endsAnOver(const std::string& text) {
    std::string t = text;
    while (!t.empty() && t.back() == ' ') t.pop_back();
    if (t.empty()) return false;
    const char last = t.back();
    if (last == '!' || last == '&' || last == '%') return true;
    // K counts only as a word of its own: "PSE K" ends an over, "OK" does not.
    return last == 'K' && (t.size() == 1 || t[t.size() - 2] == ' ');
}

}  // namespace

void addSentText(std::vector<SentText>& lines, const SentText& text) {
    if (!text.byOperator && !lines.empty()) {
        SentText& last = lines.back();
        // A different pitch also starts a new line, so that texts sent on two pitches do not run
        // together.
        if (!last.byOperator && last.pitchHz == text.pitchHz && !endsAnOver(last.text)) {
            last.text += text.text;
            return;
        }
    }
    lines.push_back(text);
}

std::string shownSigns(const std::string& text) {
    std::string shown;
    for (char c : text) {
        switch (c) {
        case '!': shown += "AR"; break;
        case '&': shown += "KN"; break;
        case '%': shown += "SK"; break;
        case '@': shown += "<HO>"; break;
        case '*': shown += "<RA>"; break;
        default: shown += c;
        }
    }
    return shown;
}

void noteStationText(CoreState& s, int pitchHz, const std::string& text) {
    // While nobody is in a contact only the latest transmission is kept: the CQ to answer.
    if (!s.contactTextsOpen && !s.contactTexts.empty() &&
        (s.contactTexts.back().byOperator || s.contactTexts.back().pitchHz != pitchHz ||
         endsAnOver(s.contactTexts.back().text)))
        s.contactTexts.clear();
    addSentText(s.contactTexts, {false, pitchHz, text});
}

void noteOperatorOver(CoreState& s, const std::string& decoded) {
    addSentText(s.contactTexts, {true, 0, decoded});
}

void beginContactTexts(CoreState& s) {
    // What was heard belongs to the contact only when its station is still on the frequency.
    if (s.station.dxCall.empty() || (!s.contactTexts.empty() && s.contactTexts.back().byOperator))
        s.contactTexts.clear();
    // Taken after the clearing above, so that endContactTexts can tell by the size alone whether a
    // line was added.
    s.contactTextsAtStart = s.contactTexts.size();
    s.contactTextsOpen = true;
}

void endContactTexts(CoreState& s) {
    s.contactTextsOpen = false;
    // With no line added, lastContactTexts keeps the previous contact and the text just heard
    // stays in contactTexts.
    if (s.contactTexts.size() == s.contactTextsAtStart) return;
    s.lastContactTexts = s.contactTexts;
    s.contactTexts.clear();
}
