// The progress report: one self-contained HTML page (inline SVG and CSS, no script, nothing
// fetched) of an operator's sending over sessions and days and of the contacts in the
// practice log, for `velk --report`.
#pragma once

#include <string>
#include <vector>

struct OperatorHistory {
    std::string call;
    std::string sendingHistory;  // the text of <CALL>.fist.csv, "" when there is none
    std::string practiceLog;     // the text of <CALL>.adi, "" when there is none
};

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
