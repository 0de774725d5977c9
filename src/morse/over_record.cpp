// A tick's length is what the clock says the over took over the ticks it counted, so the
// figures hold on any backend and at any loop calibration.
#include "morse/over_record.h"

#include <numeric>

#include "logbook/contact_texts.h"
#include "logbook/fist_log.h"
#include "morse/fist_figures.h"
#include "morse/tables.h"
#include "platform/run.h"
#include "state/core_state.h"

namespace {

constexpr double secondsPerDay = 86400;

}  // namespace

void beginOverRecord(CoreState& s) {
    s.overKeyRuns = {};
    s.overStartSeconds = platform::secondsSinceMidnight();
}

void noteOverTick(CoreState& s, bool down) { noteKeyTick(s.overKeyRuns, down); }

void finishOverRecord(CoreState& s) {
    const std::vector<KeyTicks>& runs = s.overKeyRuns.ticks;
    const KeyTicks ticks = std::accumulate(runs.begin(), runs.end(), 0);
    double seconds = platform::secondsSinceMidnight() - s.overStartSeconds;
    if (seconds < 0) seconds += secondsPerDay;
    const double tickMs = ticks > 0 ? 1000 * seconds / ticks : 0;
    OverRecord over = overRecordOfRuns(s.overKeyRuns, tickMs);
    if (over.pressMs.empty()) return;  // nothing keyed: the last over read stays
    noteOperatorOver(s, s.operatorText);
    over.dotDashMs = s.overTimings.dotDashTicks * tickMs;
    over.letterGapMs = s.overTimings.charGapTicks * tickMs;
    over.wordGapMs = s.overTimings.wordGapTicks * tickMs;
    over.decodedText = s.operatorText;
    s.lastOver = std::move(over);
    logOverFigures(s, lastOverFigures(s));
}

FistFigures lastOverFigures(const CoreState& s) {
    return fistFigures(s.lastOver,
                       [&s](const std::string& code) { return readPattern(*s.data, code, s.wabunOffset); });
}
