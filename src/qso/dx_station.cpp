// The timer is off from the moment the operator starts a call until the contact or the
// refusal is over, so no CQ ever starts inside an exchange.
#include "qso/dx_station.h"

#include <optional>
#include <string>

#include "logbook/adif_log.h"
#include "logbook/record_file.h"
#include "logbook/worked.h"
#include "morse/key_sampling.h"
#include "morse/sender.h"
#include "platform/input.h"
#include "platform/text.h"
#include "qso/call_answer.h"
#include "qso/calls.h"
#include "qso/english_exchange.h"
#include "qso/lively_exchange.h"
#include "qso/lively_over.h"
#include "qso/wabun_exchange.h"
#include "state/core_state.h"
#include "state/station.h"

namespace {

constexpr int basePitch = 900;

// A lively station answers a call of the operator's call alone, and one it copied with a
// character wrong or a blank astray, with the call as it copied it; not one worked to the end.
std::optional<std::string> livelyCopiedCall(const CoreState& s) {
    if (!s.bandSettings.livelyStations || s.wabunMode || s.station.workedBefore) return std::nullopt;
    return copiedCall(s.operatorText, s.station.dxCall, platform::upperCase(s.operatorCall));
}

}  // namespace

void dxCqTick(CoreState& s) {
    s.screen->showClock(s);
    if (s.station.dxCall.empty()) return;
    s.dxTone = basePitch + static_cast<unsigned char>(s.station.dxCall.back());
    s.toneFrequency = s.dxTone;
    platform::disableTimer();
    // The dial stays live: turning it cuts the CQ short.
    s.screen->disableControlsForDxSending(s);
    s.screen->homeTextCursor(s);
    using namespace std::string_literals;
    const std::string call = s.station.dxCall;
    const std::string de = s.wabunMode ? "@ DE " : "DE ";
    watchBreakIn(s);
    for (const std::string& text : {"CQ "s, "CQ "s, "CQ "s, de, call + " ", call + " ", call + " !"})
        sendMorse(s, text);
    takeBreakIn(s);
    s.screen->enableControls(s);
    platform::enableTimer();
    if (s.retuned) {
        dropStationCutShort(s.station);
    } else if (s.breakInTicks.empty()) {
        ++s.station.unansweredCqCount;
    }
}

void answerCall(CoreState& s) {
    if (s.station.dxCall.empty()) return;
    s.screen->disableControlsForTransmit(s);
    platform::disableTimer();
    s.qrzCount = 0;
    s.screen->homeTextCursor(s);
    for (;;) {
        readOperatorOver(s);
        const OverCalls calls = takeCalls(s);
        if (const auto copied = livelyCopiedCall(s)) {
            s.calledCall = s.station.dxCall;
            s.callerCall = *copied;
            startContact(s);
            return;
        }
        const CallAnswer answer =
            answerToCall(s.operatorText, calls,
                         {s.station.dxCall, s.operatorCall, s.station.workedBefore, s.qrzCount});
        if (answer == CallAnswer::startContact) {
            startContact(s);
            return;
        }
        if (answer != CallAnswer::silence) sendMorse(s, callAnswerText(answer, s.station.dxCall));
        if (answer != CallAnswer::askAgain) break;
        ++s.qrzCount;
    }
    s.screen->enableControls(s);
    platform::enableTimer();
}

void startContact(CoreState& s) {
    s.operatorReport.clear();
    s.givenQth.clear();
    showContactStatus(s);
    s.screen->showClock(s);
    s.screen->homeTextCursor(s);
    s.screen->drawFrames(s);
    sendMorse(s, "      ");  // six word spaces before the station answers
    noteContactStart(s);
    if (s.wabunMode)
        runExchange(s, wabunContact);
    else if (s.bandSettings.livelyStations)
        livelyExchange(s);
    else
        runExchange(s, englishContact);
}

void finishContact(CoreState& s) {
    s.screen->homeTextCursor(s);
    readOperatorOver(s);  // the operator's own 73, shown and not judged
    clearContactStatus(s);
    countContact(s);
    logContact(s, {s.station.dxCall, s.station.dxCountry, s.dxReport, s.dxName, s.givenQth});
    saveRecordAfterContact(s);
    s.screen->enableControls(s);
    platform::enableTimer();
    s.station.workedBefore = true;
}

void abandonContact(CoreState& s) {
    clearContactStatus(s);
    s.screen->enableControls(s);
}

void showContactStatus(CoreState& s) {
    s.contactStatusShown = true;
    s.screen->showContactStatus(s);
}

void clearContactStatus(CoreState& s) {
    s.contactStatusShown = false;
    s.screen->clearContactStatus(s);
}
