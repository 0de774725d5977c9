// Every text is one sendMorse call; "&" is KN, "!" AR, "%" SK. The blanks are the station's
// pauses and are part of the texts.
#include "qso/english_exchange.h"

#include <algorithm>
#include <vector>

#include "platform/text.h"
#include "qso/greeting_hours.h"
#include "qso/keywords.h"
#include "state/core_state.h"
#include "state/country_list.h"

namespace {

// Begins with two blanks, so it can follow any text directly; englishContact uses it for both
// hand-overs.
std::string overToOperator(const CoreState& s) { return "  " + callsDe(s) + " & "; }  // E3
std::string location(const CoreState& s) { return platform::upperCase(countryName(s, s.station.dxCountry)); }

// A word of three characters, 1-5 then 1-9 or N twice, with at least one N: 5NN is 599.
bool isCutNumberReport(const std::string& word) {
    // N counts as a digit here but 0 does not, so 5N0 is refused.
    const auto digitOrN = [](char c) { return c == 'N' || (c >= '1' && c <= '9'); };
    // The closing search for N is what keeps plain numbers out: 55N passes, while 558 has valid
    // digits but no N and fails.
    return word.size() == 3 && word[0] >= '1' && word[0] <= '5' && digitOrN(word[1]) && digitOrN(word[2]) &&
           word.find('N') != std::string::npos;
}

}  // namespace

// Kept quirk: the evening greeting and two of the closings spell TKX where the others spell
// TNX; players know the texts as they are.
std::string englishGreeting(int startHourJst) {
    // Start hour 11 gives GM, 12 gives GA and 17 gives GE. Each text ends in a blank because
    // reportText appends the report straight after it.
    return textOfDay({"  GM TNX FER CL UR RST ", "  GA TNX FER CL UR RST ", "  GE TKX FER CL UR RST "},
                     startHourJst);
}

std::string englishClosing(int seconds) {
    // Both limits are inclusive: second 30 still gets the shortest text, 31 to 50 the middle one,
    // and 51 onwards the longest.
    if (seconds <= 30) return " TNX FB QSO CU AGN 73 % E E     ";
    if (seconds <= 50) return " TKX FB QSO HPE CU AGN SN 73 % E E     ";
    return " TKX FB QSO HPE CU AGN SN CUD DX ES 73 % E E     ";
}

// A returned text keeps runExchange in its question loop, while nullopt makes it leave for the
// closing. Giving a keyword an answer here therefore also lets the contact go on after it.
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

// Works on its own capitals, since runExchange calls it before parseKeyword has put operatorText
// in capitals.
bool replyHoldsReport(const std::string& over) {
    const std::string text = platform::upperCase(over);
    if (text.find('9') != std::string::npos) return true;
    for (std::size_t start = 0; start < text.size();) {
        // For the last word find gives npos, which min cuts to the text's size, so the next start
        // lies past the end and the loop stops. "UR 5NN" yields "UR" (0 to 2), then "5NN" (3 to
        // 6), which is a report. Double blanks yield empty words, which fail the size test.
        const std::size_t end = std::min(text.find(' ', start), text.size());
        if (isCutNumberReport(text.substr(start, end - start))) return true;
        start = end + 1;
    }
    return false;
}

// The lambdas capture nothing, which lets them convert to the plain function pointers of
// ExchangeLanguage; whatever a text needs must come from CoreState. The initialisers have to stay
// in the order the struct declares its fields.
const ExchangeLanguage englishContact{
    .reportCalls = [](const CoreState& s) { return callsDe(s) + "  "; },
    .reportText =
        [](const CoreState& s) { return englishGreeting(s.startHourJst) + s.dxReport + " " + s.dxReport; },
    .reportHandOver = overToOperator,
    .giveUpAfterReport =
        [](const CoreState& s) {
            // Two separate texts: awaitOver sends each with its own sendMorse call, in this order.
            return std::vector<std::string>{" SRI CNT CPY CU AGN 73", repeatRequest(s)};
        },
    .drawsTown = false,
    .informationCalls = [](const CoreState& s) { return "   " + callsDe(s) + " "; },
    .nameText = [](const CoreState& s) { return " MY NAME IS " + s.dxName + " " + s.dxName; },
    .rigText = [](const CoreState& s) { return " RIG  " + s.dxRig + " ES ANT " + s.dxAntenna; },
    .informationHandOver = overToOperator,
    .replyGaveReport = replyHoldsReport,
    .reportRequest = " ES PSE SEND MY REPT ",
    .giveUp = [](const CoreState& s) { return " SRI CNT CPY CU AGN 73  " + callsDe(s) + " ! "; },
    .parseKeyword = parseEnglishKeyword,
    .answer = englishAnswer,
    .location = location,
    .closingCalls = [](const CoreState& s) { return "    " + callsDe(s); },
    .closing = englishClosing,
};
