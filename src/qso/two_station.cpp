// D texts are the DX station's at its own pitch, S texts the second station's at the
// caller's pitch. The profile variables serve both stations in turn: every draw overwrites
// them, which is how each "OK" names the other operator.
#include "qso/two_station.h"

#include "band/operators.h"
#include "band/profiles.h"
#include "band/propagation.h"
#include "morse/sender.h"
#include "platform/input.h"
#include "platform/run.h"
#include "platform/text.h"
#include "qso/clock_choices.h"
#include "qso/dx_station.h"
#include "qso/english_exchange.h"
#include "qso/greeting_hours.h"
#include "qso/lively_exchange.h"
#include "state/clock_fields.h"
#include "state/core_state.h"

namespace {

using platform::sjis;

// Each sends one text; false once the dial has been turned, which ends the contact.
bool dx(CoreState& s, const std::string& text) {
    // The pitch is set anew for each text, because the stations take turns and the other one's
    // pitch may still stand from the text before. The dial is looked at once sendMorse returns, so
    // the scripts test the result before they draw or send anything more.
    s.toneFrequency = s.dxTone;
    sendMorse(s, text);
    return !s.retuned;
}

bool second(CoreState& s, const std::string& text) {
    s.toneFrequency = s.callerTone;
    sendMorse(s, text);
    return !s.retuned;
}

// The station addressed comes first and the sender after DE, so the DX station's texts use this
// one and the second station's use dxDeSecond.
std::string secondDeDx(const CoreState& s) { return s.secondCall + " DE " + s.station.dxCall; }
std::string dxDeSecond(const CoreState& s) { return s.station.dxCall + " DE " + s.secondCall; }

// The second station calls three times and then signs three times. The && leaves the signature
// unsent when the dial was turned during the call.
bool opening(CoreState& s) {
    return second(s, "    " + s.station.dxCall + " " + s.station.dxCall + " " + s.station.dxCall) &&
           second(s, " DE " + s.secondCall + " " + s.secondCall + " " + s.secondCall + " ! ");
}

bool englishScript(CoreState& s) {
    if (!dx(s, "    " + secondDeDx(s))) return false;
    s.dxReport = pickReport();
    if (!dx(s, englishGreeting(s.startHourJst) + s.dxReport + " " + s.dxReport)) return false;
    s.dxName = pickName(s.wabunMode);
    if (!dx(s, " MY NAME IS " + s.dxName + " " + s.dxName + "  " + secondDeDx(s) + " & ")) return false;
    // The DX station's name must still stand in dxName here. The draws below replace it and the
    // report with the second station's, and the DX station confirms that new name at its own "OK".
    if (!second(s, " R R " + dxDeSecond(s) + "   OK " + s.dxName + " TNX FE RPT ")) return false;
    s.dxName = pickName(s.wabunMode);
    s.dxReport = pickReport();
    if (!second(s,
                " UR RST " + s.dxReport + " " + s.dxReport + " ES MY NAME IS " + s.dxName + " " + s.dxName))
        return false;
    s.dxAntenna = pickAntenna(s.wabunMode);
    s.dxRig = pickRig(s.wabunMode);
    if (!second(s, " RIG  " + s.dxRig + " ES ANT " + s.dxAntenna + "  " + dxDeSecond(s) + " & "))
        return false;
    if (!dx(s, "  " + secondDeDx(s) + "   OK " + s.dxName + " ")) return false;
    // The DX station draws its antenna and rig only now, after the second station's have gone out,
    // since both stations share the same two fields.
    s.dxAntenna = pickAntenna(s.wabunMode);
    s.dxRig = pickRig(s.wabunMode);
    if (!dx(s,
            " RIG  " + s.dxRig + " ES ANT " + s.dxAntenna + "  WL QSL VIA BURO   " + secondDeDx(s) + " & "))
        return false;
    if (!second(s, " R R " + dxDeSecond(s) + "     ")) return false;
    // The clock is read again for each station's closing, with texts sent in between, so the two
    // closings may come from different ranges.
    if (!second(s, secondStationClosing(clockSeconds(), false))) return false;
    if (!dx(s, "  " + secondDeDx(s) + "  ")) return false;
    return dx(s, dxStationClosing(clockSeconds(), false));
}

std::string livelyReport() {
    const char* const reports[] = {"599", "579", "589", "569"};
    // The index needs a random number from 0 to just below 1: 0.6 gives 2.4, cut to 2, and so
    // "589", while 1.0 would read past the four entries.
    return reports[static_cast<int>(platform::stationsRandom() * 4)];
}

// Lively stations: each operator with its own name, town and rig, greeting by its own hour,
// each acknowledging what the other sent.
bool livelyEnglishScript(CoreState& s) {
    const StationOperator& d = stationOperator(s, s.station.dxCall, s.station.dxCountry);
    const StationOperator& o = stationOperator(s, s.secondCall, s.secondCountry);
    // Both reports are drawn ahead and kept, because each is used by both stations: dxReport is
    // given by the DX station and repeated in the second station's thanks, and secondReport goes
    // the other way round.
    const std::string dxReport = livelyReport();
    const std::string secondReport = livelyReport();
    const std::string dxGreeting = livelyGreeting(stationLocalHour(s, s.station.dxCall, s.station.dxCountry));
    const std::string secondGreeting = livelyGreeting(stationLocalHour(s, s.secondCall, s.secondCountry));
    // The && chain is the script: the texts go out in this order, and the first false leaves the
    // rest unsent. Each text is built only when its turn comes, so the local time for the weather
    // is asked then, while the greetings were settled above.
    return dx(s, "    " + secondDeDx(s) + " " + dxGreeting + " OM TNX FER CALL UR RST " + dxReport + " " +
                     dxReport) &&
           dx(s, " NAME " + d.name + " " + d.name + " QTH " + d.town + " " + d.town + " HW? ! " +
                     secondDeDx(s) + " & ") &&
           second(s, " R R " + dxDeSecond(s) + " " + secondGreeting + " " + d.name + " TNX FER " + dxReport +
                         " RPT UR RST " + secondReport + " " + secondReport) &&
           second(s, " NAME " + o.name + " " + o.name + " QTH " + o.town + " " + o.town + " RIG " + o.rig +
                         " PWR " + o.power + " HW? ! " + dxDeSecond(s) + " & ") &&
           dx(s, " R R " + secondDeDx(s) + " FB " + o.name + " TNX FER " + secondReport + " RPT RIG " +
                     d.rig + " PWR " + d.power + " ANT " + d.antenna + " " +
                     operatorWeather(d, stationLocalMinutes(s, s.station.dxCall, s.station.dxCountry))) &&
           dx(s, " QSL VIA BURO HW? " + secondDeDx(s) + " & ") &&
           second(s, " R R " + dxDeSecond(s) + " TNX FER FB QSO " + d.name + " QSL VIA BURO 73 GL % " +
                         dxDeSecond(s) + " E E     ") &&
           dx(s, "  " + secondDeDx(s) + " TNX " + o.name + " GUD DX 73 % " + secondDeDx(s) + " E E     ");
}

// The "@" that opens the kana goes out with the greeting; the "*" that ends it follows the DX
// station's name in wabunScript.
std::string wabunGreetingOfDx(int startHourJst) {
    return sjis(textOfDay({" @ ｵﾊﾖｳｺﾞｻﾞｲﾏｽ ", " @ ｺﾝﾆﾁﾜ ", " @ ｺﾝﾊﾞﾝﾜ "}, startHourJst));
}

// Two exchanges of the conversation record: texts 1 and 2, then 3 and 4.
bool conversation(CoreState& s) {
    // One record is drawn for both exchanges, so that its four texts stay together as one
    // conversation.
    const int k = conversationRecord(platform::random(), s.data->wabunTextCount);
    // The second station sends text c + 1 and the DX station text c + 2, so the odd texts belong
    // to the one and the even texts to the other. The calls stay outside the "@" and "*" that
    // frame each text.
    for (int c : {0, 2}) {
        if (!second(s, " R R " + dxDeSecond(s) + " @  ")) return false;
        if (!second(s, s.data->wabunTexts[k][c + 1])) return false;
        if (!second(s, "* " + dxDeSecond(s) + " & ")) return false;
        if (!dx(s, "  " + secondDeDx(s) + "  @ ")) return false;
        if (!dx(s, s.data->wabunTexts[k][c + 2])) return false;
        if (!dx(s, "* " + secondDeDx(s) + " & ")) return false;
    }
    return true;
}

bool wabunScript(CoreState& s) {
    if (!dx(s, "    " + secondDeDx(s))) return false;
    s.dxReport = pickReport();
    if (!dx(s, wabunGreetingOfDx(s.startHourJst))) return false;
    if (!dx(s, sjis(" ｵﾖﾋﾞﾀﾞｼ ｱﾘｶﾞﾄｳｺﾞｻﾞｲﾏｽ ｿﾁﾗﾉｼﾝｺﾞｳﾊ ") + s.dxReport + " " + s.dxReport + sjis(" ﾃﾞｽ. ")))
        return false;
    s.dxName = pickName(s.wabunMode);
    // The DX station's name is kept apart because the second station's draw overwrites dxName, and
    // the second station's farewell at the end still has to address the DX operator.
    const std::string dxOperator = s.dxName;
    if (!dx(s, sjis(" ﾜﾀｼﾉ ﾅﾏｴﾊ ") + s.dxName + " " + s.dxName + sjis(" ﾃﾞｽ.  * ") + secondDeDx(s) + " & "))
        return false;
    // The "@" opened here is ended only by the "*" before the hand-over, so the report, name and
    // rig texts in between carry no marks of their own.
    if (!second(s, " R R " + dxDeSecond(s) + " @  " + s.dxName + sjis("ｻﾝ ﾚﾎﾟｰﾄｱﾘｶﾞﾄｳｺﾞｻﾞｲﾏｽ ")))
        return false;
    s.dxName = pickName(s.wabunMode);
    s.dxReport = pickReport();
    if (!second(s, sjis(" ｱﾅﾀﾉｼﾝｺﾞｳﾊ ") + s.dxReport + " " + s.dxReport + sjis(" ﾃﾞｽ.  ﾜﾀｼﾊ ") + s.dxName +
                       " " + s.dxName + sjis(" ﾄﾓｵｼﾏｽ ")))
        return false;
    s.dxAntenna = pickAntenna(s.wabunMode);
    s.dxRig = pickRig(s.wabunMode);
    if (!second(s, sjis(" ﾘｸﾞﾊ  ") + s.dxRig + sjis(" ﾃﾞｽ.  ｱﾝﾃﾅﾊ ") + s.dxAntenna + sjis(" ｦﾂｶﾂﾃｲﾏｽ  ")))
        return false;
    if (!second(s, "* " + dxDeSecond(s) + " & ")) return false;
    if (!dx(s, "  " + secondDeDx(s) + " @ " + s.dxName + sjis("ｻﾝ ﾘﾖｳｶｲｼﾏｼﾀ "))) return false;
    s.dxAntenna = pickAntenna(s.wabunMode);
    s.dxRig = pickRig(s.wabunMode);
    if (!dx(s, sjis(" ﾜﾀｼﾉﾘｸﾞﾊ ") + s.dxRig + sjis("ﾃﾞ ｱﾝﾃﾅﾊ ") + s.dxAntenna +
                   sjis(" ﾃﾞｽ.  ｶｰﾄﾞﾊ ﾋﾞﾕｳﾛｳﾃﾞｵｸﾘﾏｽ  ")))
        return false;
    // The town belongs to the DX station and is not drawn again, as the second station names it
    // together with dxOperator in its farewell.
    s.dxQth = pickTown(s.station.dxCall);
    if (!dx(s, sjis(" ﾜﾀｼﾊ ") + s.dxQth + sjis(" ﾆｽﾝﾃﾞｲﾏｽ.  * ") + secondDeDx(s) + " & ")) return false;
    if (!conversation(s)) return false;
    if (!second(s, " R R " + dxDeSecond(s) + " @  ")) return false;
    if (!second(s, s.dxQth + sjis("ﾉ") + dxOperator + sjis(" ｻﾝ ｿﾚﾃﾞﾊｺﾁﾗｶﾗﾓ ﾋﾞﾕｳﾛｳｹｲﾕﾃﾞｶｰﾄﾞｦｵｸﾘﾏｽ.")))
        return false;
    if (!second(s, secondStationClosing(clockSeconds(), true))) return false;
    if (!dx(s, "  " + secondDeDx(s) + "  ")) return false;
    return dx(s, dxStationClosing(clockSeconds(), true));
}

}  // namespace

// Kept quirk: two of each station's closings spell TKX, as the DX station's own contacts do.
std::string secondStationClosing(int seconds, bool wabun) {
    // The tests run upwards, so 30 still takes the first text, 31 to 50 the second, and 51 or more
    // the last.
    if (seconds <= 30)
        return wabun ? sjis(" ﾎﾝｼﾞﾂﾊｱﾘｶﾞﾄｳｺﾞｻﾞｲﾏｼﾀ ﾏﾀｵｱｲｼﾏｼﾖｳ 73 % E E     ")
                     : " TNX FB QSO CU AGN 73 % E E     ";
    if (seconds <= 50)
        return wabun ? sjis(" ﾏﾀｵｱｲｼﾏｼﾖｳ 73 % E E     ") : " TKX FB QSO HPE CU AGN SN 73 % E E     ";
    return wabun ? sjis(" ｷｺｴﾃｲﾏｼﾀﾗ ﾏﾀﾖﾝﾃﾞｸﾀﾞｻｲ 73 % E E     ")
                 : " TKX FB QSO HPE CU AGN SN CUD DX ES 73 % E E     ";
}

std::string dxStationClosing(int seconds, bool wabun) {
    // The last text serves both ends of the minute: 5 and 55 seconds fail both tests and reach it,
    // while 29 takes the second test and 30 the first.
    if (seconds >= 30 && seconds <= 50)
        return wabun ? sjis(" ｱﾘｶﾞﾄｳｺﾞｻﾞｲﾏｼﾀ 73 % E E     ") : " TNX FB QSO CU AGN 73 % E E     ";
    if (seconds >= 10 && seconds <= 29)
        return wabun ? sjis(" ｺﾝｺﾞﾄﾓﾖﾛｼｸ ﾏﾀｵｱｲｼﾏｼﾖｳ 73 % E E     ")
                     : " TKX FB QSO HPE CU AGN SN 73 % E E     ";
    return wabun ? sjis(" FB ﾅｺｳｼﾝｱﾘｶﾞﾄｳｺﾞｻﾞｲﾏｼﾀ ﾏﾀﾖﾛｼｸ 73 % E E     ")
                 : " TKX FB QSO HPE CU AGN SN CUD DX ES 73 % E E     ";
}

// With five records, 0.99 gives 0.99 * 4 + 1 = 4.96, cut to 4, and 0 gives 1. Record 0 is not
// reached as long as count is at least 1.
int conversationRecord(double random, int count) { return static_cast<int>(random * (count - 1) + 1); }

void twoStationContact(CoreState& s) {
    // The same digit sets the caller's pitch and decides whether a contact starts, so a contact
    // heard here has the pitch for 8 or 9.
    const int digit = clockSecondsDigit();
    s.callerTone = callerPitch(digit);
    // Below 8 no call is drawn, and the empty text also clears the call left from an earlier
    // contact.
    s.secondCall = digit > 7 ? newDxCall(s, StationDraw::secondStation) : "";
    // Leaving here comes before the controls and the timer are touched, so there is nothing to
    // restore, and the count of unanswered CQs stays as it is.
    if (s.secondCall.empty() || s.station.dxCall.empty()) return;
    s.screen->disableControlsForDxSending(s);
    platform::disableTimer();
    s.screen->homeTextCursor(s);
    const bool lively = s.bandSettings.livelyStations;
    // A turned dial in the opening skips the script altogether. Wabun mode is tested first, so it
    // wins over lively stations.
    const bool completed = opening(s) && (s.wabunMode ? wabunScript(s)
                                          : lively    ? livelyEnglishScript(s)
                                                      : englishScript(s));
    if (completed) {
        clearContactStatus(s);
        s.screen->homeTextCursor(s);
    }
    // Finished and interrupted contacts both pass here, since the controls and the timer were
    // switched off above and must come back either way.
    s.screen->enableControls(s);
    s.screen->showClock(s);
    s.screen->homeTextCursor(s);
    platform::enableTimer();
    // The count starts again after an interrupted contact too, so new unanswered CQs are needed
    // before the next one.
    s.station.unansweredCqCount = 0;
}
