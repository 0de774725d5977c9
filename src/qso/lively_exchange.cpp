// Every text is one sendMorse call; "&" is KN, "!" AR, "%" SK. The station's draws come from
// its own generator (platform::stationsRandom), so the game's draws keep their order.
#include "qso/lively_exchange.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "band/conditions.h"
#include "band/operators.h"
#include "morse/sender.h"
#include "platform/input.h"
#include "platform/run.h"
#include "platform/text.h"
#include "qso/dx_station.h"
#include "qso/exchange.h"
#include "qso/lively_over.h"
#include "state/core_state.h"

namespace {

// Applied in livelyExchange: from this over on, the station closes unless the operator has just
// asked something.
constexpr int oversBeforeClosing = 6;
constexpr long slowestCpm = 30;
constexpr long fastestCpm = 120;

// Callers multiply the value by a count and cut it to an index, so it has to be at least 0 and
// below 1.
double draw() { return platform::stationsRandom(); }

// 599 stands twice, so it comes up in two draws of five.
const std::array<const char*, 5> reports = {"599", "579", "589", "569", "599"};

struct Contact {
    // Points at the operator that stationOperator returned by reference, not at a copy; closing
    // raises its contacts count through this pointer.
    StationOperator* op = nullptr;
    std::string operatorName;  // as the operator gave it
    bool knowsQth = false;
    bool knowsRig = false;
    bool askedName = false, askedQth = false, askedRig = false;
    bool ragchewed = false;
    std::string lastOver;  // sent again on AGN?
};

std::string handBack(const CoreState& s) { return " " + s.callerCall + " DE " + s.calledCall + " & "; }

int localHour(const CoreState& s) { return stationLocalHour(s, s.station.dxCall, s.station.dxCountry); }
int localMinutes(const CoreState& s) { return stationLocalMinutes(s, s.station.dxCall, s.station.dxCountry); }

std::string address(const Contact& c) { return c.operatorName.empty() ? "OM" : c.operatorName; }

// Overs that AGN? may call back must go through here. The repeat itself uses sendMorse directly,
// so a correction put before it does not become part of lastOver.
void sendOver(CoreState& s, Contact& c, const std::string& text) {
    c.lastOver = text;
    sendMorse(s, text);
}

void firstOver(CoreState& s, Contact& c) {
    s.dxReport = reports[static_cast<std::size_t>(draw() * reports.size())];
    matchStrengthToReport(s, s.dxReport);
    const StationOperator& op = *c.op;
    // The count is raised in closing, so the warmer words appear from the second completed contact
    // with this operator on.
    const std::string thanks = op.contacts > 0 ? " NICE TO MEET U AGN" : " TNX FER CALL";
    std::string over = "R R " + s.callerCall + " DE " + s.calledCall + " " + livelyGreeting(localHour(s)) +
                       " OM" + thanks + " UR RST " + s.dxReport + " " + s.dxReport + " NAME " + op.name +
                       " " + op.name + " QTH " + op.town + " " + op.town + " HW? ! " + s.callerCall + " DE " +
                       s.calledCall + " & ";
    sendOver(s, c, over);
}

std::string ragchewLine(const CoreState& s, const StationOperator& op) {
    // A draw of 0.2 gives case 0, 0.5 gives case 1 and 0.9 gives the default. The draw is made
    // only when a ragchew line is due, so moving the call shifts the station's later draws.
    switch (static_cast<int>(draw() * 3)) {
    case 0: return " RIG " + op.rig + " PWR " + op.power + " ANT " + op.antenna;
    case 1: return " " + operatorWeather(op, localMinutes(s));
    default: return " LIC " + std::to_string(op.licenceYears) + " YRS AGO";
    }
}

// What the operator's over told and asked, answered in one over; a question back now and then.
std::string reply(const CoreState& s, Contact& c, const OverReading& r) {
    // What the operator told is taken in before the question back is chosen, so the station does
    // not ask for something it was given in this same over.
    const StationOperator& op = *c.op;
    std::string over = " R R";
    if (!r.name.empty()) {
        c.operatorName = r.name;
        over += " FB " + r.name;
    }
    if (!r.report.empty()) over += " TNX FER " + r.report + " RPT";
    if (!r.qth.empty()) {
        c.knowsQth = true;
        over += " UR QTH " + r.qth + " FB";
    }
    if (!r.rig.empty()) {
        c.knowsRig = true;
        over += " UR RIG " + r.rig + " FB";
    }
    if (r.asksName) over += " MY NAME IS " + op.name + " " + op.name;
    if (r.asksQth) over += " MY QTH IS " + op.town + " " + op.town;
    if (r.asksRig) over += " RIG " + op.rig + " PWR " + op.power + " ANT " + op.antenna;
    if (r.asksWeather) over += " " + operatorWeather(op, localMinutes(s));
    if (r.asksQsl) over += " QSL VIA BURO OK";
    // At most one ragchew line in a contact, in the first reply to an over that asks nothing.
    if (!c.ragchewed && !r.asksSomething()) {
        c.ragchewed = true;
        over += ragchewLine(s, op);
    }
    std::string question;
    // Drawn on every reply, even when nothing is left to ask. About seven replies in ten may carry
    // a question, tried in the order name, QTH, rig. Each is marked as asked when chosen, so one
    // the operator ignores is not put again.
    if (draw() < 0.7) {
        if (c.operatorName.empty() && !c.askedName) {
            c.askedName = true;
            question = " UR NAME?";
        } else if (!c.knowsQth && !c.askedQth) {
            c.askedQth = true;
            question = " UR QTH?";
        } else if (!c.knowsRig && !c.askedRig) {
            c.askedRig = true;
            question = " UR RIG?";
        }
    }
    // HW? hands the over back only when no question does so already.
    return over + question + (question.empty() ? " HW?" : "") + handBack(s);
}

// A short answer to an over that ended with BK.
std::string breakInReply(const CoreState& s, const Contact& c, const OverReading& r) {
    const StationOperator& op = *c.op;
    std::string over = " BK";
    if (r.asksName) over += " NAME " + op.name + " " + op.name;
    if (r.asksQth) over += " QTH " + op.town + " " + op.town;
    if (r.asksRig) over += " RIG " + op.rig;
    if (r.asksWeather) over += " " + operatorWeather(op, localMinutes(s));
    if (r.asksQsl) over += " QSL OK";
    // A report or name is only acknowledged here; unlike reply, this function does not store it in
    // the contact, which it takes as const.
    if (!r.report.empty() || !r.name.empty()) over += " R R";
    return over + " BK ";
}

void changeSpeed(CoreState& s, const OverReading& r) {
    if (r.asksSlower) {
        // The operator's speed is rounded to tens, and the lower of it and one step down wins. At
        // 100 with the operator at 62, min(90, 60) gives 60; with the operator at 95, min(90, 100)
        // gives 90. An unknown speed of 0 leaves just the step. When both QRS and QRQ were sent,
        // this branch wins.
        const double asked = operatorCpm(s);
        long cpm = s.sendSpeedCpm - 10;
        if (asked > 0) cpm = std::min(cpm, static_cast<long>(std::lround(asked / 10) * 10));
        s.sendSpeedCpm = std::clamp(cpm, slowestCpm, fastestCpm);
    } else if (r.asksFaster) {
        s.sendSpeedCpm = std::clamp(s.sendSpeedCpm + 20, slowestCpm, fastestCpm);
    } else {
        return;
    }
    // Reached only after a request, with sendSpeedCpm already set to its new value.
    setSendDotUnit(s);
    s.screen->showSendSpeed(s);
}

void closing(CoreState& s, Contact& c) {
    // GN runs from 20 to 3 here, earlier than in livelyGreeting, where it begins at 23: at 21 the
    // station greets with GE but parts with GN.
    const std::string parting = localHour(s) >= 20 || localHour(s) < 4 ? " GN" : " GL";
    sendMorse(s, " R R " + s.callerCall + " DE " + s.calledCall + " TNX FER FB QSO " + address(c) +
                     " HPE CU AGN 73" + parting + " % " + s.callerCall + " DE " + s.calledCall + " E E     ");
    // These fields are filled before finishContact counts the contact; givenQth is set even if the
    // operator never asked for the QTH.
    s.dxName = c.op->name;
    s.givenQth = c.op->town;
    ++c.op->contacts;
    finishContact(s);
}

}  // namespace

std::string livelyGreeting(int localHour) {
    if (localHour >= 4 && localHour < 12) return "GM";
    if (localHour >= 12 && localHour < 17) return "GA";
    if (localHour >= 17 && localHour < 23) return "GE";
    // Left for hour 23 and hours 0 to 3, which no range above covers.
    return "GN";
}

void takeSpeedRequest(CoreState& s) {
    // Both strings are put in capitals because readOver compares whole words exactly.
    changeSpeed(s, readOver(platform::upperCase(s.operatorText), platform::upperCase(s.operatorCall)));
}

double operatorCpm(const CoreState& s) {
    // The dots are the presses shorter than where the reading took dashes to begin.
    double sum = 0;
    int dots = 0;
    for (const double ms : s.lastOver.pressMs) {
        // With a limit of 120 ms, presses of 60, 180 and 60 ms leave two dots and a mean of 60 ms.
        if (ms >= s.lastOver.dotDashMs) continue;
        sum += ms;
        ++dots;
    }
    // An over without dots would divide by zero; changeSpeed takes the 0 as no measured speed.
    if (dots == 0 || sum <= 0) return 0;
    return platform::wordsPerMinuteOfDotMs(sum / dots) * 5;  // five characters a word
}

void livelyExchange(CoreState& s) {
    Contact c;
    c.op = &stationOperator(s, s.station.dxCall, s.station.dxCountry);
    const std::string operatorCall = platform::upperCase(s.operatorCall);
    // Comes before firstOver so that the station's first text already goes out at the requested
    // speed.
    takeSpeedRequest(s);  // a QRS sent with the call
    firstOver(s, c);
    // Each over received counts, including those answered by a repeat or a BK reply, because
    // continue also passes through the increment.
    for (int overs = 1;; ++overs) {
        // Built anew on each pass, since a correction below may have changed callerCall.
        const std::string again = "  " + s.callerCall + " DE " + s.calledCall + " & ";
        const std::string giveUp = " SRI QRM CNT CPY 73 " + s.callerCall + " DE " + s.calledCall + " % ";
        if (!awaitOver(s, again, {giveUp})) return;
        s.operatorText = platform::upperCase(s.operatorText);
        const OverReading r = readOver(s.operatorText, operatorCall);
        changeSpeed(s, r);
        std::string correction;
        // The station may have copied the call with an error. It corrects itself only when the
        // operator sends the right call as a word of its own; from then on every text uses it, and
        // the next over opens with " R " and the call.
        if (s.callerCall != operatorCall && r.namesOwnCall) {
            s.callerCall = operatorCall;
            correction = " R " + operatorCall;
        }
        // Only a bare request is answered by a repeat. AGN beside a question or some news goes on
        // to the normal answer.
        if (r.asksRepeat && !r.asksSomething() && !r.tellsSomething()) {
            sendMorse(s, correction + c.lastOver);
            continue;
        }
        // Tested before the answers, so a question in the same over as 73 is left unanswered.
        if (r.signsOff) {
            if (!r.name.empty()) c.operatorName = r.name;  // named in the closing
            break;
        }
        if (r.breakIn && !correction.empty() && !r.asksSomething()) {
            sendOver(s, c, correction + " BK ");
            continue;
        }
        if (r.breakIn) {
            sendOver(s, c, correction + breakInReply(s, c, r));
            continue;
        }
        const bool slowed = r.asksSlower || r.asksFaster;
        // An over with nothing recognisable in it leads to the closing; a speed request or a
        // corrected call is enough to go on.
        if (!r.tellsSomething() && !r.asksSomething() && correction.empty() && !slowed) break;
        // On the sixth over "NAME KEN" brings the closing, while "NAME KEN RIG?" is still
        // answered, and so is any later over with a question.
        if (overs >= oversBeforeClosing && !r.asksSomething()) break;
        sendOver(s, c, (r.asksSlower ? " QRS" : "") + correction + reply(s, c, r));
    }
    closing(s, c);
}
