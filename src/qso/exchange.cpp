#include "qso/exchange.h"

#include "logbook/adif_log.h"
#include "morse/key_sampling.h"
#include "morse/sender.h"
#include "qso/dx_station.h"
#include "state/core_state.h"

namespace {

constexpr int repeatsBeforeGivingUp = 2;

}  // namespace

std::string callsDe(const CoreState& s) { return s.callerCall + " DE " + s.calledCall; }

std::string repeatRequest(const CoreState& s) { return "  " + callsDe(s) + " ! "; }

bool awaitOver(CoreState& s, const std::string& repeat, std::initializer_list<std::string> giveUp) {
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
