// Numbers with a point and no thousands separator, dates as ISO 8601, so that every
// spreadsheet reads the file the same way.
#include "logbook/fist_log.h"

#include <cstdio>

#include "logbook/disk_error.h"
#include "logbook/record_name.h"
#include "logbook/utc_time.h"
#include "platform/files.h"
#include "platform/sound.h"
#include "screen/texts.h"
#include "state/core_state.h"

// These 17 names must stay in step with the 17 entries of `fields` in fistLogLine, since nothing
// but their order ties a value to its column.
const char* const fistLogColumns =
    "utc_date,utc_time,session,wpm,cpm,dash_dot_ratio,weight_percent,letter_gap_dots,word_gap_dots,"
    "dot_spread_percent,dash_spread_percent,element_gap_spread_percent,letter_gap_spread_percent,"
    "word_gap_spread_percent,characters_read,characters_unread,unread_codes";

namespace {

// Zero or less counts as not measured and gives an empty column; 18.26 with one decimal gives
// "18.3".
std::string fixed(double value, int decimals) {
    if (value <= 0) return "";
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// The spread of a kind needs two of it.
std::string spread(const LengthSpread& l) { return l.count < 2 ? "" : fixed(l.spreadPercent, 1); }

std::string dateText(const std::tm& t) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday);
    return text;
}

std::string timeText(const std::tm& t) {
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", t.tm_hour, t.tm_min, t.tm_sec);
    return text;
}

// Shown and also read out, so a player who cannot see the screen learns of it too.
void showLogProblem(CoreState& s, const std::string& name, int code) {
    const std::string message =
        text(Text::fistLogNotWritten, {platform::spelledPath(name), diskErrorReason(code)});
    s.screen->showTextAreaMessage(s, message);
    platform::readOut(message);
}

}  // namespace

std::optional<std::string> fistLogName(const CoreState& s) { return besideRecordFileName(s, ".fist.csv"); }

// Nothing is quoted or escaped, so the session and the unread codes must hold no comma. The codes
// share the last column, parted by spaces.
std::string fistLogLine(const std::tm& utc, const std::string& session, const FistFigures& f) {
    std::string unread;
    for (const std::string& code : f.unread) unread += (unread.empty() ? "" : " ") + code;
    const std::string fields[] = {dateText(utc),
                                  timeText(utc),
                                  session,
                                  fixed(f.wpm, 1),
                                  fixed(f.cpm, 1),
                                  fixed(f.dashDotRatio, 2),
                                  fixed(f.weightPercent, 1),
                                  fixed(f.letterGapDots, 2),
                                  fixed(f.wordGapDots, 2),
                                  spread(f.dots),
                                  spread(f.dashes),
                                  spread(f.elementGaps),
                                  spread(f.letterGaps),
                                  spread(f.wordGaps),
                                  std::to_string(f.charactersRead),
                                  std::to_string(f.charactersUnread),
                                  unread};
    std::string line;
    // The comma depends on the line so far, not on the field: the date comes first and is never
    // empty, so an empty figure later still gets its comma and the columns stay aligned.
    for (const std::string& field : fields) line += (line.empty() ? "" : ",") + field;
    return line;
}

// Appends one line for the over and keeps any error from interrupting the game; the message waits
// until the local handler is gone.
void logOverFigures(CoreState& s, const FistFigures& f) {
    const std::optional<std::string> name = fistLogName(s);
    if (!name) return;
    const std::tm utc = utcNow(s);
    // Set by the first over that gets this far and then reused, so later lines carry the same
    // session while their own date and time move on.
    if (s.fistSession.empty()) s.fistSession = dateText(utc) + " " + timeText(utc);
    int failure = 0;
    bool appended = false;
    {
        const platform::ScopedErrorHandler noteFailure([&failure](int code) {
            failure = code;
            return platform::Resume::next;
        });
        // fistLogLine and fistLogColumns come without a line end, so both get theirs here.
        appended = platform::appendRecord(*name, std::string(fistLogColumns) + "\n",
                                          fistLogLine(utc, s.fistSession, f) + "\n", {"\n"});
    }
    // The flag silences only the message: each later over still tries to append, so logging
    // resumes once the file can be written.
    if (!appended && !s.fistLogProblemShown) {
        s.fistLogProblemShown = true;
        showLogProblem(s, *name, failure);
    }
}
