// Every text is one sendMorse call; "&" is KN, "!" AR, "%" SK. The blanks are the station's
// pauses and are part of the texts.
#include "qso/english_exchange.h"

#include <algorithm>

#include "band/conditions.h"
#include "band/profiles.h"
#include "morse/sender.h"
#include "platform/platform.h"
#include "qso/dx_station.h"
#include "qso/exchange.h"
#include "qso/greeting_hours.h"
#include "qso/keywords.h"
#include "state/clock_fields.h"
#include "state/core_state.h"
#include "state/country_list.h"

namespace {

std::string overToOperator(const CoreState& s) { return "  " + callsDe(s) + " & "; }  // E3
std::string location(const CoreState& s) { return platform::upperCase(countryName(s, s.station.dxCountry)); }

// The report is drawn and passed to matchStrengthToReport before it is keyed, and it stays in
// dxReport, where finishContact picks it up for the log.
void reportOver(CoreState& s) {
    sendMorse(s, callsDe(s) + "  ");
    s.dxReport = pickReport();
    matchStrengthToReport(s, s.dxReport);
    sendMorse(s, englishGreeting(s.startHourJst) + s.dxReport + " " + s.dxReport);
    sendMorse(s, overToOperator(s));
}

// A word of three characters, 1-5 then 1-9 or N twice, with at least one N: 5NN is 599.
bool isCutNumberReport(const std::string& word) {
    const auto digitOrN = [](char c) { return c == 'N' || (c >= '1' && c <= '9'); };
    // 555 is refused for want of an N, and "5NN!" for its fourth character.
    return word.size() == 3 && word[0] >= '1' && word[0] <= '5' && digitOrN(word[1]) && digitOrN(word[2]) &&
           word.find('N') != std::string::npos;
}

// The reply to the report held no 9 (as in 599), so the station asks for one.
void informationOver(CoreState& s, bool reportGiven) {
    // Name, antenna and rig are kept in the state because englishAnswer repeats them when asked,
    // so this over must come before the operator's questions.
    s.dxName = pickName(s.wabunMode);
    sendMorse(s, "   " + callsDe(s) + " ");
    s.dxAntenna = pickAntenna(s.wabunMode);
    sendMorse(s, " MY NAME IS " + s.dxName + " " + s.dxName);
    s.dxRig = pickRig(s.wabunMode);
    sendMorse(s, " RIG  " + s.dxRig + " ES ANT " + s.dxAntenna);
    if (!reportGiven) sendMorse(s, " ES PSE SEND MY REPT ");
    sendMorse(s, overToOperator(s));
}

// The seconds are read only after the call signs are out, so the time spent sending them counts in
// the choice of words. finishContact comes last because it waits for the operator's own final
// over.
void closing(CoreState& s) {
    sendMorse(s, "    " + callsDe(s));
    sendMorse(s, englishClosing(clockSeconds()));
    finishContact(s);
}

}  // namespace

// Kept quirk: the evening greeting and two of the closings spell TKX where the others spell
// TNX; players know the texts as they are.
std::string englishGreeting(int startHourJst) {
    // Hour 11 still gives GM, 12 to 16 give GA, and 17 and later GE.
    return textOfDay({"  GM TNX FER CL UR RST ", "  GA TNX FER CL UR RST ", "  GE TKX FER CL UR RST "},
                     startHourJst);
}

std::string englishClosing(int seconds) {
    // Second 30 still gets the short closing, 31 to 50 the next one, and 51 and up the longest.
    if (seconds <= 30) return " TNX FB QSO CU AGN 73 % E E     ";
    if (seconds <= 50) return " TKX FB QSO HPE CU AGN SN 73 % E E     ";
    return " TKX FB QSO HPE CU AGN SN CUD DX ES 73 % E E     ";
}

// Relies on the name, rig and antenna drawn by informationOver. An over that was not copied also
// gets an answer, which keeps the contact open for another try.
std::optional<std::string> englishAnswer(const CoreState& s, OverKeyword keyword) {
    const std::string handBack = "   " + callsDe(s) + " & ";
    if (keyword == OverKeyword::notCopied) return " SRI CNT COPY  " + callsDe(s) + " & ";
    if (keyword == OverKeyword::qraQuestion)
        return " R R MY NAME IS " + s.dxName + "   " + s.dxName + handBack;
    if (keyword == OverKeyword::qthQuestion) return "  MY QTH IS " + location(s) + handBack;
    if (keyword == OverKeyword::rigQuestion)
        return "  MY RIG IS " + s.dxRig + " ES ANT IS " + s.dxAntenna + "  " + callsDe(s) + " & ";
    if (keyword == OverKeyword::pseQsl) return " R R  WL QSL VIA BURO    " + callsDe(s) + " & ";
    if (keyword == OverKeyword::qthBk) return " " + location(s) + " BK ";
    if (keyword == OverKeyword::qraBk) return " " + s.dxName + " BK ";
    if (keyword == OverKeyword::okQsl) return " R QSL   " + callsDe(s) + " & ";
    return std::nullopt;
}

bool replyHoldsReport(const std::string& over) {
    const std::string text = platform::upperCase(over);
    if (text.find('9') != std::string::npos) return true;
    for (std::size_t start = 0; start < text.size();) {
        // The last word has no blank after it, so npos is cut down to the text's length. In "R
        // 5NN" the words start at 0 and 2, and the second one decides. Doubled blanks give empty
        // words, which the length test refuses.
        const std::size_t end = std::min(text.find(' ', start), text.size());
        if (isCutNumberReport(text.substr(start, end - start))) return true;
        start = end + 1;
    }
    return false;
}

void englishExchange(CoreState& s) {
    reportOver(s);
    // On false awaitOver has already sent the farewell and abandoned the contact, so nothing is
    // left to undo here.
    if (!awaitOver(s, repeatRequest(s), {" SRI CNT CPY CU AGN 73", repeatRequest(s)})) return;
    informationOver(s, replyHoldsReport(s.operatorText));
    // One over and one answer per turn, with no limit on the turns, until an over yields no
    // answer: a 73, or words that match no keyword.
    for (;;) {
        const std::string giveUp = " SRI CNT CPY CU AGN 73  " + callsDe(s) + " ! ";
        if (!awaitOver(s, repeatRequest(s), {giveUp})) return;
        parseEnglishKeyword(s);
        const std::optional<std::string> answer = englishAnswer(s, s.overKeyword);
        if (!answer) break;
        sendMorse(s, *answer);
        // Only a QTH the station has sent goes into the log; finishContact passes givenQth on,
        // empty when the operator did not ask.
        if (s.overKeyword == OverKeyword::qthQuestion || s.overKeyword == OverKeyword::qthBk)
            s.givenQth = location(s);
    }
    closing(s);
}
