// Every text is one sendMorse call. The blank inside ﾜｶﾗﾅｸﾅﾘﾏｼﾀ　ﾏﾀ and ｵﾈｶﾞｲｼﾏｽ　ﾏﾀ is the
// full-width one.
#include "qso/wabun_exchange.h"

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

namespace {

using platform::sjis;

// Takes its callsigns from callsDe at the moment of sending. The closing mark differs from the one
// in openingKana, because this text ends an over while that one begins it.
std::string overToOperator(const CoreState& s) { return " " + callsDe(s) + " & "; }  // W9
std::string openingKana(const CoreState& s) { return "   " + callsDe(s) + " @"; }    // W6, W11

// A single report is drawn, kept in dxReport and sent twice, so both copies agree.
// matchStrengthToReport gets the same value before the text that names it goes out.
void reportOver(CoreState& s) {
    sendMorse(s, callsDe(s) + " @ ");
    s.dxReport = pickReport();
    matchStrengthToReport(s, s.dxReport);
    sendMorse(s, wabunGreeting(s.startHourJst) + s.dxReport + " " + s.dxReport + sjis(" ﾃﾞｽ."));
    sendMorse(s, " * " + callsDe(s) + " & ");
}

// The town is drawn here for the answers; this over does not name it.
void informationOver(CoreState& s) {
    // The name and the town must be in the state before the answer loop of wabunExchange starts,
    // since wabunAnswer only reads dxName and dxQth and draws nothing itself.
    s.dxName = pickName(s.wabunMode);
    s.dxQth = pickTown(s.station.dxCall);
    sendMorse(s, openingKana(s));
    s.dxAntenna = pickAntenna(s.wabunMode);
    sendMorse(s, sjis(" ﾅﾏｴﾊ ") + s.dxName + " " + s.dxName + sjis(" ﾃﾞｽ. "));
    s.dxRig = pickRig(s.wabunMode);
    sendMorse(s, sjis(" ﾘｸﾞﾊ ") + s.dxRig + sjis(" ｱﾝﾃﾅﾊ ") + s.dxAntenna + sjis(" ﾃﾞｽ.  * "));
    sendMorse(s, overToOperator(s));
}

void closing(CoreState& s) {
    sendMorse(s, openingKana(s));
    sendMorse(s, wabunClosing(clockSeconds()));
    finishContact(s);
}

}  // namespace

std::string wabunGreeting(int startHourJst) {
    return sjis(textOfDay({"  ｵﾊﾖｳｺﾞｻﾞｲﾏｽ ｿﾁﾗﾉ ｼﾝｺﾞｳﾊ ", "  ｺﾝﾆﾁﾜ ｿﾁﾗﾉ ｼﾝｺﾞｳﾊ ", "  ｺﾝﾊﾞﾝﾜ ｿﾁﾗﾉ ｼﾝｺﾞｳﾊ "},
                          startHourJst));
}

std::string wabunClosing(int seconds) {
    // The bounds are inclusive: 30 still takes this text, 31 to 50 the next, and 51 and above the
    // last.
    if (seconds <= 30) return sjis(" ｱﾘｶﾞﾄｳｺﾞｻﾞｲﾏｼﾀ ﾏﾀｵｱｲｼﾏｼﾖｳ 73 % E E     ");
    if (seconds <= 50) return sjis(" ｺﾝｺﾞﾄﾓﾖﾛｼｸｵﾈｶﾞｲｼﾏｽ　ﾏﾀｵｱｲｼﾏｼﾖｳ 73 % E E     ");
    return sjis(" ﾎﾝｼﾞﾂﾊ ｱﾘｶﾞﾄｳｺﾞｻﾞｲﾏｼﾀ ｷｺｴﾃｲﾏｼﾀﾗﾖﾛｼｸ 73 % E E     ");
}

// Builds the text without sending it or changing the state. The BK forms answer with the bare
// word, while the others end with the callsigns.
std::optional<std::string> wabunAnswer(const CoreState& s, OverKeyword keyword) {
    if (keyword == OverKeyword::notCopied) return sjis(" ﾓｳｲﾁﾄﾞ ｵﾈｶﾞｲｼﾏｽ ") + callsDe(s) + " & ";
    if (keyword == OverKeyword::qraQuestion)
        return sjis(" R ﾅﾏｴﾊ ") + s.dxName + "   " + s.dxName + sjis("  ﾃﾞｽ * ") + callsDe(s) + " & ";
    if (keyword == OverKeyword::qthQuestion)
        return sjis("  ｼﾞｭｳｼﾖﾊ ") + s.dxQth + "  " + s.dxQth + sjis(" ﾃﾞｽ *  ") + callsDe(s) + " & ";
    if (keyword == OverKeyword::pseQsl) return sjis(" ｶｰﾄﾞﾊ ﾋﾞﾕｳﾛｳ ﾃﾞ ｵｸﾘﾏｽ  *   ") + callsDe(s) + " & ";
    if (keyword == OverKeyword::qthBk) return " " + s.dxQth + " BK ";
    if (keyword == OverKeyword::qraBk) return " " + s.dxName + " BK ";
    return std::nullopt;
}

void wabunExchange(CoreState& s) {
    reportOver(s);
    const std::string giveUpAfterReport = sjis(" @ ﾜｶﾗﾅｸﾅﾘﾏｼﾀ　ﾏﾀｵｱｲｼﾏｼﾖｳ  * ") + callsDe(s) + " ! ";
    // A false result leaves at once, so neither the information over nor closing with its
    // finishContact runs.
    if (!awaitOver(s, repeatRequest(s), {giveUpAfterReport})) return;
    informationOver(s);
    // Each round waits for one over and answers its keyword. A question for the town, then one for
    // the name, then an over without an answer gives two answers and then the closing.
    for (;;) {
        const std::string giveUp = sjis(" @ ﾜｶﾗﾅｸﾅﾘﾏｼﾀ　ﾏﾀﾖﾛｼｸ  * ") + callsDe(s) + " 73 ";
        if (!awaitOver(s, repeatRequest(s), {giveUp})) return;
        parseWabunKeyword(s);
        const std::optional<std::string> answer = wabunAnswer(s, s.overKeyword);
        if (!answer) break;
        sendMorse(s, *answer);
        // Noted only after the two answers that name the town, because informationOver draws it
        // without sending it.
        if (s.overKeyword == OverKeyword::qthQuestion || s.overKeyword == OverKeyword::qthBk)
            s.givenQth = s.dxQth;
    }
    closing(s);
}
