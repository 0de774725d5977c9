// The progress report: one self-contained HTML page (inline SVG and CSS, no script, nothing
// fetched) of an operator's sending over sessions and days and of the contacts in the
// practice log, for `velk --report`.
#pragma once

#include <string>
#include <vector>

#include "report/history.h"

struct OperatorHistory {
    std::string call;
    SendingHistory history;      // of <CALL>.fist.csv, empty when there is none
    PracticeLog log;             // of <CALL>.adi, empty when there is none
    LeftOut leftOut;             // lines of either file not taken, and files that could not be read
    bool historyUnread = false;  // the sending history is there but could not be read
};

// However long the history, the page shows the last sessions and days; the table sums up the
// earlier days in one row.
inline constexpr std::size_t plottedSessions = 200;
inline constexpr std::size_t tabledDays = 366;

// The plots of each operator, one <figure> with one <svg> each, in this order.
inline constexpr const char* reportPlots[] = {
    "Speed",
    "Dash-to-dot ratio",
    "Weight",
    "Letter and word gaps",
    "Spread",
    "Characters unread",
    "Contacts per band and mode",
    "Codes most often unread",
};

// `madeAt` is shown as when the page was made.
std::string progressReportHtml(const std::vector<OperatorHistory>& operators, const std::string& madeAt);
