// Every text is one sendMorse call. The blank inside ﾜｶﾗﾅｸﾅﾘﾏｼﾀ　ﾏﾀ and ｵﾈｶﾞｲｼﾏｽ　ﾏﾀ is the
// full-width one.
#include "qso/wabun_exchange.h"

#include <vector>

#include "platform/text.h"
#include "qso/greeting_hours.h"
#include "qso/keywords.h"
#include "state/core_state.h"

namespace {

using platform::sjis;

// Goes out after the kana has been ended, as it holds only the calls and the hand-over sign.
std::string overToOperator(const CoreState& s) { return " " + callsDe(s) + " & "; }  // W9
// Leaves the kana open after "@". In the information over, the "*" at the end of rigText ends it.
std::string openingKana(const CoreState& s) { return "   " + callsDe(s) + " @"; }    // W6, W11

}  // namespace

// Each greeting breaks off at "your signal is", because reportText puts the report and the closing
// words right behind it.
std::string wabunGreeting(int startHourJst) {
    return sjis(textOfDay({"  ｵﾊﾖｳｺﾞｻﾞｲﾏｽ ｿﾁﾗﾉ ｼﾝｺﾞｳﾊ ", "  ｺﾝﾆﾁﾜ ｿﾁﾗﾉ ｼﾝｺﾞｳﾊ ", "  ｺﾝﾊﾞﾝﾜ ｿﾁﾗﾉ ｼﾝｺﾞｳﾊ "},
                          startHourJst));
}

// The limits belong to the earlier text: 30 seconds takes the first, 31 and 50 the second, 51 the
// third.
std::string wabunClosing(int seconds) {
    if (seconds <= 30) return sjis(" ｱﾘｶﾞﾄｳｺﾞｻﾞｲﾏｼﾀ ﾏﾀｵｱｲｼﾏｼﾖｳ 73 % E E     ");
    if (seconds <= 50) return sjis(" ｺﾝｺﾞﾄﾓﾖﾛｼｸｵﾈｶﾞｲｼﾏｽ　ﾏﾀｵｱｲｼﾏｼﾖｳ 73 % E E     ");
    return sjis(" ﾎﾝｼﾞﾂﾊ ｱﾘｶﾞﾄｳｺﾞｻﾞｲﾏｼﾀ ｷｺｴﾃｲﾏｼﾀﾗﾖﾛｼｸ 73 % E E     ");
}

// The name and the town are sent twice and followed by "*", so that the calls after them are read
// as Latin letters again. The values come from the station's fields, which must have been drawn
// before a question is answered.
std::optional<std::string> wabunAnswer(const CoreState& s, OverKeyword keyword) {
    if (keyword == OverKeyword::notCopied) return sjis(" ﾓｳｲﾁﾄﾞ ｵﾈｶﾞｲｼﾏｽ ") + callsDe(s) + " & ";
    if (keyword == OverKeyword::qraQuestion)
        return sjis(" R ﾅﾏｴﾊ ") + s.dxName + "   " + s.dxName + sjis("  ﾃﾞｽ * ") + callsDe(s) + " & ";
    if (keyword == OverKeyword::qthQuestion)
        return sjis("  ｼﾞｭｳｼﾖﾊ ") + s.dxQth + "  " + s.dxQth + sjis(" ﾃﾞｽ *  ") + callsDe(s) + " & ";
    if (keyword == OverKeyword::pseQsl) return sjis(" ｶｰﾄﾞﾊ ﾋﾞﾕｳﾛｳ ﾃﾞ ｵｸﾘﾏｽ  *   ") + callsDe(s) + " & ";
    // The two BK forms answer quickly: the bare value once, with no calls and no kana sentence.
    if (keyword == OverKeyword::qthBk) return " " + s.dxQth + " BK ";
    if (keyword == OverKeyword::qraBk) return " " + s.dxName + " BK ";
    return std::nullopt;
}

// The town is drawn with the name for the answers; the second over does not name it. A wabun
// station never asks for the report.
const ExchangeLanguage wabunContact{
    .reportCalls = [](const CoreState& s) { return callsDe(s) + " @ "; },
    .reportText =
        [](const CoreState& s) {
            // The "@" before this text comes from reportCalls and the "*" after it from
            // reportHandOver, so neither may be added here. The report is sent twice.
            return wabunGreeting(s.startHourJst) + s.dxReport + " " + s.dxReport + sjis(" ﾃﾞｽ.");
        },
    .reportHandOver = [](const CoreState& s) { return " * " + callsDe(s) + " & "; },
    .giveUpAfterReport =
        [](const CoreState& s) {
            // A single text that opens and ends its own kana, as neither reportCalls nor
            // reportHandOver frames it.
            return std::vector<std::string>{sjis(" @ ﾜｶﾗﾅｸﾅﾘﾏｼﾀ　ﾏﾀｵｱｲｼﾏｼﾖｳ  * ") + callsDe(s) + " ! "};
        },
    .drawsTown = true,
    .informationCalls = openingKana,
    .nameText =
        [](const CoreState& s) { return sjis(" ﾅﾏｴﾊ ") + s.dxName + " " + s.dxName + sjis(" ﾃﾞｽ. "); },
    .rigText =
        [](const CoreState& s) {
            // Ends the kana that openingKana began, so the "*" has to stay last, ahead of the
            // calls in the hand-over.
            return sjis(" ﾘｸﾞﾊ ") + s.dxRig + sjis(" ｱﾝﾃﾅﾊ ") + s.dxAntenna + sjis(" ﾃﾞｽ.  * ");
        },
    .informationHandOver = overToOperator,
    .replyGaveReport = nullptr,
    .reportRequest = nullptr,
    .giveUp = [](const CoreState& s) { return sjis(" @ ﾜｶﾗﾅｸﾅﾘﾏｼﾀ　ﾏﾀﾖﾛｼｸ  * ") + callsDe(s) + " 73 "; },
    .parseKeyword = parseWabunKeyword,
    .answer = wabunAnswer,
    .location = [](const CoreState& s) { return s.dxQth; },
    .closingCalls = openingKana,
    .closing = wabunClosing,
};
