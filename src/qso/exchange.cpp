/*
 * Runs a contact as a fixed course: report, operator's reply, station's information, a loop of
 * questions and answers, closing. The wording and rules come from an ExchangeLanguage, while draws
 * and sending order are fixed here and pass through the shared CoreState. Every wait for the
 * operator goes through awaitOver, which itself abandons the contact when it returns false, so
 * runExchange must then return at once without closing.
 */
#include "qso/exchange.h"

#include "band/conditions.h"
#include "band/profiles.h"
#include "logbook/adif_log.h"
#include "morse/key_sampling.h"
#include "morse/sender.h"
#include "qso/dx_station.h"
#include "state/clock_fields.h"
#include "state/core_state.h"

namespace {

// Counts repeats, not silent overs: the third silent over ends the contact.
constexpr int repeatsBeforeGivingUp = 2;

void reportOver(CoreState& s, const ExchangeLanguage& language) {
    sendMorse(s, language.reportCalls(s));
    // The draw comes after the calls are sent and before reportText, which reads dxReport.
    s.dxReport = pickReport();
    matchStrengthToReport(s, s.dxReport);
    sendMorse(s, language.reportText(s));
    sendMorse(s, language.reportHandOver(s));
}

// Each draw must precede the text that uses it: the name before nameText, rig and antenna before
// rigText.
void informationOver(CoreState& s, const ExchangeLanguage& language, bool asksForReport) {
    s.dxName = pickName(s.wabunMode);
    if (language.drawsTown) s.dxQth = pickTown(s.station.dxCall);
    sendMorse(s, language.informationCalls(s));
    s.dxAntenna = pickAntenna(s.wabunMode);
    sendMorse(s, language.nameText(s));
    s.dxRig = pickRig(s.wabunMode);
    sendMorse(s, language.rigText(s));
    if (asksForReport) sendMorse(s, language.reportRequest);
    sendMorse(s, language.informationHandOver(s));
}

void closing(CoreState& s, const ExchangeLanguage& language) {
    sendMorse(s, language.closingCalls(s));
    // The clock is read only after the calls have gone out, so their sending time can move the
    // closing into another range of seconds.
    sendMorse(s, language.closing(clockSeconds()));
    finishContact(s);
}

}  // namespace

void runExchange(CoreState& s, const ExchangeLanguage& language) {
    reportOver(s, language);
    if (!awaitOver(s, repeatRequest(s), language.giveUpAfterReport(s))) return;
    // The null test comes first because a language may leave replyGaveReport empty; its station
    // then never asks for a report.
    informationOver(s, language, language.replyGaveReport && !language.replyGaveReport(s.operatorText));
    for (;;) {
        if (!awaitOver(s, repeatRequest(s), {language.giveUp(s)})) return;
        language.parseKeyword(s);
        const std::optional<std::string> answer = language.answer(s, s.overKeyword);
        if (!answer) break;
        sendMorse(s, *answer);
        // Noted only after the answer has been sent; a closing without such a question leaves
        // givenQth as it was.
        if (s.overKeyword == OverKeyword::qthQuestion || s.overKeyword == OverKeyword::qthBk)
            s.givenQth = language.location(s);
    }
    closing(s, language);
}

std::string callsDe(const CoreState& s) { return s.callerCall + " DE " + s.calledCall; }

std::string repeatRequest(const CoreState& s) { return "  " + callsDe(s) + " ! "; }

bool awaitOver(CoreState& s, const std::string& repeat, const std::vector<std::string>& giveUp) {
    // Each wait starts afresh, so silent overs before an earlier answer do not count. With silence
    // throughout, the count goes 0, 1, 2 with a repeat after the first two overs, and the third
    // breaks out.
    s.noAnswerCount = 0;
    for (;;) {
        s.screen->homeTextCursor(s);
        readOperatorOver(s);
        noteOperatorReport(s);
        if (!s.overEnded) return true;
        if (s.noAnswerCount >= repeatsBeforeGivingUp) break;
        sendMorse(s, repeat);
        ++s.noAnswerCount;
    }
    for (const std::string& text : giveUp) sendMorse(s, text);
    abandonContact(s);
    return false;
}
