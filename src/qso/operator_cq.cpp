// The CQ timer stays off for the whole pile-up and is not switched on at its end. Each
// contact counts the moment the caller's call is picked up, before the reports; the record
// is written when the pile-up ends by silence.
#include "qso/operator_cq.h"

#include "band/conditions.h"
#include "band/profiles.h"
#include "band/propagation.h"
#include "logbook/adif_log.h"
#include "logbook/record_file.h"
#include "logbook/worked.h"
#include "morse/key_sampling.h"
#include "morse/sender.h"
#include "platform/input.h"
#include "platform/run.h"
#include "platform/text.h"
#include "qso/clock_choices.h"
#include "qso/dx_station.h"
#include "qso/lively_exchange.h"
#include "qso/lively_over.h"
#include "state/core_state.h"

namespace {

constexpr int silentOversToEnd = 3;

bool has(const std::string& over, const std::string& word) { return over.find(word) != std::string::npos; }

bool lively(const CoreState& s) { return s.bandSettings.livelyStations; }

// Reads the operator's next over; false once it was the third silent one for this caller.
bool readAnswer(CoreState& s) {
    readOperatorOver(s);
    noteOperatorReport(s);
    if (lively(s)) takeSpeedRequest(s);
    if (s.overEnded) ++s.noAnswerCount;
    return s.noAnswerCount < silentOversToEnd;
}

void noteClosingCall(CoreState& s) {
    if (has(s.operatorText, "CL")) s.noMoreCallers = true;
}

// Waits until the operator sends the caller's call back. False when the pile-up ended by
// silence meanwhile.
bool awaitPickUp(CoreState& s) {
    const std::string op = platform::upperCase(s.operatorCall);
    for (;;) {
        if (!readAnswer(s)) return false;
        noteClosingCall(s);
        const OverCalls calls = takeCalls(s);
        // A lively caller that hears its call with a character wrong sends it again.
        if (lively(s) && oneCharacterApart(calls.calledCall, s.station.dxCall)) {
            sendMorse(s, "  " + s.station.dxCall + " " + s.station.dxCall + " ");
            continue;
        }
        switch (pickUpAnswer(calls, s.station.dxCall, s.operatorCall)) {
        case PickUp::contact: return true;
        case PickUp::notForMe: sendMorse(s, "   DE " + s.station.dxCall + " K   "); break;
        case PickUp::sayAgain: sendMorse(s, "  " + op + " DE " + s.station.dxCall + " !    "); break;
        }
    }
}

// Asks again until the operator's over holds a report. False when the pile-up ended by
// silence meanwhile.
bool awaitReport(CoreState& s) {
    for (;;) {
        if (!readAnswer(s)) return false;
        s.operatorText = platform::upperCase(s.operatorText);
        if (holdsReport(s.operatorText)) return true;
        sendMorse(s, " PSE RPT ");
    }
}

// One caller from its call to its QSL 73. False when the pile-up ended by silence.
bool workOneCaller(CoreState& s) {
    const int digit = clockSecondsDigit();
    s.callerTone = callerPitch(digit);
    s.toneFrequency = s.callerTone;
    watchBreakIn(s);
    sendMorse(s, "  ");
    sendMorse(s, lively(s) ? livelyCallerText(s.station.dxCall, platform::stationsRandom())
                           : callerCallText(digit, s.operatorCall, s.station.dxCall));
    takeBreakIn(s);
    s.noAnswerCount = 0;
    s.operatorReport.clear();
    if (!awaitPickUp(s)) return false;
    noteContactStart(s);
    showContactStatus(s);
    countContact(s);
    s.dxReport = pickReport();
    matchStrengthToReport(s, s.dxReport);
    sendMorse(s, "  UR " + s.dxReport + " & ");
    const bool reported = awaitReport(s);
    if (reported) {
        noteClosingCall(s);
        sendMorse(s, callerClosing(clockSecondsDigit()));
    }
    // Logged once the caller has closed, or with what is known when silence ends the pile-up.
    logContact(s, {s.station.dxCall, s.station.dxCountry, s.dxReport, "", ""});
    saveRecordAfterContact(s);
    if (!reported) return false;
    clearContactStatus(s);
    s.screen->showClock(s);
    s.screen->homeTextCursor(s);
    return true;
}

void pileUp(CoreState& s) {
    for (;;) {
        drawCallerPitch(s);
        if (newDxCall(s).empty()) break;
        if (!workOneCaller(s)) {
            // The unanswered caller stays on the frequency.
            sendMorse(s, " 73 K ");
            saveRecord(s);
            break;
        }
    }
    s.screen->enableControls(s);
}

}  // namespace

bool isOperatorCq(const std::string& over, const std::string& operatorCall) {
    return has(over, "CQ") && has(over, "DE") && has(over, platform::upperCase(operatorCall));
}

PickUp pickUpAnswer(const OverCalls& calls, const std::string& dxCall, const std::string& operatorCall) {
    if (calls.calledCall == dxCall) return PickUp::contact;
    return calls.callerCall == platform::upperCase(operatorCall) ? PickUp::notForMe : PickUp::sayAgain;
}

bool holdsReport(const std::string& over) { return over.find_first_of("548") != std::string::npos; }

std::string callerCallText(int secondsDigit, const std::string& operatorCall, const std::string& dxCall) {
    if (secondsDigit > 5) return platform::upperCase(operatorCall) + " DE " + dxCall + " K ";
    return "DE " + dxCall + " K ";
}

std::string livelyCallerText(const std::string& dxCall, double random) {
    return random < 0.5 ? dxCall + " " : dxCall + " " + dxCall + " ";
}

std::string callerClosing(int secondsDigit) { return secondsDigit > 6 ? "  QSL 73 %    " : "  QSL 73     "; }

void operatorCq(CoreState& s) {
    if (!s.station.dxCall.empty()) return;
    s.screen->disableControlsForTransmit(s);
    platform::disableTimer();
    s.operatorCqActive = true;
    readOperatorOver(s);
    s.operatorCqActive = false;
    s.operatorText = platform::upperCase(s.operatorText);
    if (isOperatorCq(s.operatorText, s.operatorCall))
        pileUp(s);
    else
        s.screen->enableControls(s);
}
