// The timer is off from the moment the operator starts a call until the contact or the
// refusal is over, so no CQ ever starts inside an exchange.
#include "qso/dx_station.h"

#include <string>

#include "logbook/adif_log.h"
#include "logbook/worked.h"
#include "morse/key_sampling.h"
#include "morse/sender.h"
#include "platform/platform.h"
#include "qso/call_answer.h"
#include "qso/calls.h"
#include "qso/english_exchange.h"
#include "qso/wabun_exchange.h"
#include "screen/controls.h"
#include "screen/main_screen.h"
#include "screen/texts.h"
#include "state/core_state.h"
#include "state/country_list.h"

namespace {

constexpr int basePitch = 900;
constexpr int statusRow = 20;
constexpr int callColumn = 4;
constexpr int countryColumn = 25;

}  // namespace

void dxCqTick(CoreState& s) {
    showClock(s);
    if (s.dxCall.empty()) return;
    s.dxTone = basePitch + static_cast<unsigned char>(s.dxCall.back());
    s.toneFrequency = s.dxTone;
    platform::disableTimer();
    // The dial stays live: turning it cuts the CQ short.
    disableControlsForDxSending(s);
    homeTextCursor(s);
    using namespace std::string_literals;
    const std::string call = s.dxCall;
    const std::string de = s.wabunMode == "Y" ? "@ DE " : "DE ";
    watchBreakIn(s);
    for (const std::string& text : {"CQ "s, "CQ "s, "CQ "s, de, call + " ", call + " ", call + " !"})
        sendMorse(s, text);
    takeBreakIn(s);
    enableControls(s);
    platform::enableTimer();
    if (s.retuned) {
        s.unansweredCqCount = 0;
        s.dxCall.clear();
    } else if (s.breakInTicks.empty()) {
        ++s.unansweredCqCount;
    }
}

void answerCall(CoreState& s) {
    if (s.dxCall.empty()) return;
    disableControlsForTransmit(s);
    platform::disableTimer();
    s.qrzCount = 0;
    homeTextCursor(s);
    for (;;) {
        readOperatorOver(s);
        const OverCalls calls = takeCalls(s);
        const CallAnswer answer = answerToCall(s.operatorText, calls,
                                               {s.dxCall, s.operatorCall, s.workedBefore == "Y", s.qrzCount});
        if (answer == CallAnswer::startContact) {
            startContact(s);
            return;
        }
        if (answer != CallAnswer::silence) sendMorse(s, callAnswerText(answer, s.dxCall));
        if (answer != CallAnswer::askAgain) break;
        ++s.qrzCount;
    }
    enableControls(s);
    platform::enableTimer();
}

void startContact(CoreState& s) {
    s.operatorReport.clear();
    s.givenQth.clear();
    showContactStatus(s);
    showClock(s);
    homeTextCursor(s);
    drawFrames(s);
    sendMorse(s, "      ");  // six word spaces before the station answers
    noteContactStart(s);
    if (s.wabunMode == "Y")
        wabunExchange(s);
    else
        englishExchange(s);
}

void finishContact(CoreState& s) {
    homeTextCursor(s);
    readOperatorOver(s);  // the operator's own 73, shown and not judged
    clearContactStatus(s);
    countContact(s);
    logContact(s, {s.dxCall, s.dxCountry, s.dxReport, s.dxName, s.givenQth});
    enableControls(s);
    platform::enableTimer();
    s.workedBefore = std::string("Y");  // by value: GCC 12 warns of an overlap otherwise
}

void abandonContact(CoreState& s) {
    clearContactStatus(s);
    enableControls(s);
}

void showContactStatus(CoreState& s) {
    s.contactStatusShown = true;
    platform::locate(statusRow, callColumn);
    platform::printText(text(Text::inQsoWith, {s.dxCall}), true);
    platform::locate(statusRow, countryColumn);
    platform::printText(countryName(s, s.dxCountry), true);
    drawFrames(s);
}

void clearContactStatus(CoreState& s) {
    s.contactStatusShown = false;
    platform::locate(statusRow, callColumn);
    platform::printText(std::string(18, ' '), true);
    platform::locate(statusRow, countryColumn);
    platform::printText(std::string(31, ' '));
    drawFrames(s);
}
