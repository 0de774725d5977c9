// The page reads well without any style, and the inline style sheet makes it a dashboard:
// a header of headline figures, then the plots two to a row, then the table by day.
#include "report/progress_report.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "report/history.h"
#include "report/svg_chart.h"

namespace {

// The raw string ends only at )css", so quotes and brackets in the rules need no escaping. The
// class names are a contract with the markup: cards, card and plots are written in this file,
// while title, grid, axis, tick, unit, legend, label, standard, standard-label and empty come from
// the chart code, which leaves the look of those elements to this sheet. Renaming a class on one
// side alone drops its style without any error.
constexpr const char* style = R"css(
body { font-family: system-ui, sans-serif; margin: 0; background: #f4f6f8; color: #1d2733; }
header { background: #14324a; color: #fff; padding: 20px 32px; }
header h1 { margin: 0 0 4px; font-size: 24px; }
header p { margin: 0; opacity: 0.8; }
section { padding: 16px 32px; }
h2 { font-size: 20px; margin: 8px 0 12px; }
.cards { display: flex; flex-wrap: wrap; gap: 12px; margin-bottom: 16px; }
.card { background: #fff; border-radius: 8px; padding: 10px 16px; min-width: 120px; box-shadow: 0 1px 3px #0002; }
.card b { display: block; font-size: 22px; }
.plots { display: grid; grid-template-columns: repeat(auto-fill, minmax(480px, 1fr)); gap: 16px; }
figure { margin: 0; background: #fff; border-radius: 8px; padding: 8px; box-shadow: 0 1px 3px #0002; }
figcaption { font-size: 13px; color: #556; padding: 0 8px 4px; }
svg { width: 100%; height: auto; }
svg .title { font-size: 16px; font-weight: 600; fill: #1d2733; }
svg .grid { stroke: #e3e7ec; }
svg .axis { stroke: #8a96a3; }
svg .tick { font-size: 11px; fill: #667; text-anchor: end; }
svg .unit, svg .legend { font-size: 12px; fill: #556; }
svg .label { font-size: 11px; fill: #556; text-anchor: middle; }
svg .standard { stroke: #c0392b; stroke-dasharray: 6 4; }
svg .standard-label { font-size: 11px; fill: #c0392b; text-anchor: end; }
svg .empty { font-size: 14px; fill: #99a; text-anchor: middle; }
table { border-collapse: collapse; background: #fff; margin-top: 16px; font-size: 14px; }
th, td { padding: 4px 10px; border-bottom: 1px solid #e3e7ec; text-align: right; }
th:first-child, td:first-child { text-align: left; }
)css";

// The charts write a series colour into the SVG attributes as it is, without escaping, so each of
// these must stay a plain CSS colour.
constexpr const char* blue = "#2e86de";
constexpr const char* orange = "#e67e22";
constexpr const char* green = "#27ae60";
constexpr const char* purple = "#8e44ad";

// Zero or less means that no over gave the figure, so it shows as a dash: 18.26 with one decimal
// gives "18.3", 0 gives the dash. The dash is an HTML entity, so the result is ready markup and
// must not go through escaped(), which would turn its & into &amp;.
std::string fixed(double v, int decimals) {
    if (v <= 0) return "&#8211;";
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, v);
    return text;
}

// A share that was measured, 0 included.
std::string percent(const Means& m) {
    // Only a group with no characters at all gets the dash. With 120 read and 0 unread this gives
    // "0.0", where fixed() would have hidden a perfect result behind the dash.
    if (m.charactersRead + m.charactersUnread == 0) return "&#8211;";
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", m.unreadPercent);
    return text;
}

// A session is shown by the day and minute it began ("YYYY-MM-DD hh:mm:ss", as read).
std::string sessionLabel(const std::string& session) { return session.substr(5, 11); }

// Gives the means of the last `count` groups, still in their own order, so that back() of the
// result is the latest group.
template <typename Groups>
std::vector<Means> lastMeans(const Groups& groups, std::size_t count) {
    std::vector<Means> out;
    // The sizes are unsigned, so the comparison comes before the subtraction: 250 groups with a
    // count of 200 start at index 50, while 3 groups start at 0 instead of wrapping round to a
    // huge index that would show nothing.
    for (std::size_t i = groups.size() > count ? groups.size() - count : 0; i < groups.size(); ++i)
        out.push_back(meansOf(groups[i]));
    return out;
}

// Gives an empty string when nothing was left out, so the caller can write the result in without a
// test.
std::string leftOutList(const LeftOut& leftOut) {
    if (leftOut.count == 0) return "";
    std::ostringstream h;
    h << "<p>" << leftOut.count << (leftOut.count == 1 ? " line was" : " lines were")
      << " left out of the figures:</p>\n<ul>\n";
    for (const LeftOut::Line& l : leftOut.first)
        h << "<li>" << escaped(l.file) << (l.line > 0 ? ", line " + std::to_string(l.line) : std::string())
          << ": " << escaped(l.why) << "</li>\n";
    // The count goes on after the kept lines are full: with 25 left out and 20 kept, the list ends
    // in "and 5 more".
    if (leftOut.count > static_cast<std::int64_t>(leftOut.first.size()))
        h << "<li>and " << leftOut.count - static_cast<std::int64_t>(leftOut.first.size()) << " more</li>\n";
    h << "</ul>\n";
    return h.str();
}

// `field` is a pointer to a member of Means, so one function serves every plotted figure. The
// values keep the order of the groups, which is what ties value i to label i in a chart.
template <typename Field>
std::vector<double> valuesOf(const std::vector<Means>& groups, Field field) {
    std::vector<double> out;
    for (const Means& m : groups) out.push_back(m.*field);
    return out;
}

// The SVG goes in as it is, since the chart code has escaped its own texts; only the caption is
// plain text here.
std::string figure(const std::string& svg, const std::string& caption) {
    return "<figure>" + svg + "<figcaption>" + escaped(caption) + "</figcaption></figure>\n";
}

// `value` must already be HTML, because it may hold the dash entity of fixed() or percent(); only
// `what` is escaped.
std::string card(const std::string& value, const std::string& what) {
    return "<div class=\"card\"><b>" + value + "</b>" + escaped(what) + "</div>";
}

// Builds an operator's section from top to bottom: headline cards, lines left out, the plots in
// the order of reportPlots, then the table by day. The plots and the table work on the limited
// lists made first here; the counts on the cards and the best speed come from the whole history.
std::string operatorSection(const OperatorHistory& op) {
    const std::vector<Means> sessions = lastMeans(op.history.sessions, plottedSessions);
    std::vector<Means> days = lastMeans(op.history.days, tabledDays);

    std::ostringstream h;
    h << "<section>\n<h2>" << escaped(op.call) << "</h2>\n<div class=\"cards\">";
    // A history that could not be read shows a dash, so that it is not mistaken for one with 0
    // overs.
    h << card(op.historyUnread ? "&#8211;" : std::to_string(op.history.overs), "overs keyed")
      << card(std::to_string(op.history.sessions.size()), "sessions")
      << card(std::to_string(op.log.contacts), "contacts logged");
    // sessions.back() needs at least one session, so these three cards are left out without one.
    if (!sessions.empty()) {
        double best = 0;
        // Runs over all sessions, not just the plotted ones, so the best speed stays on its card
        // after its session has dropped out of the plots. When no session gave a speed, best stays
        // 0 and shows as a dash.
        for (const GroupSums& g : op.history.sessions) best = std::max(best, g.wpm.mean());
        h << card(fixed(sessions.back().wpm, 1), "WPM, last session")
          << card(fixed(best, 1), "WPM, best session")
          << card(percent(sessions.back()) + " %", "unread, last session");
    }
    h << "</div>\n" << leftOutList(op.leftOut) << "<div class=\"plots\">\n";

    std::vector<std::string> labels;
    // One label for each plotted session, in the same order as the values. sessionLabel() cuts
    // from the sixth character on, and substr throws for a label shorter than five.
    for (const Means& m : sessions) labels.push_back(sessionLabel(m.label));
    // Each chart takes its own copy of the labels, so they must be complete before the first call.
    const auto chart = [&labels](const std::string& title, const std::string& unit) {
        Chart c;
        c.title = title;
        c.unit = unit;
        c.labels = labels;
        return c;
    };

    // The titles are taken from reportPlots by index, so a change of order there has to be made in
    // the charts here as well.
    Chart speed = chart(reportPlots[0], "WPM");
    speed.series = {{"words a minute", blue, valuesOf(sessions, &Means::wpm)}};
    h << figure(lineChart(speed), "Mean speed of the overs of each session, by the standard word PARIS.");

    Chart ratio = chart(reportPlots[1], "dash / dot");
    ratio.series = {{"ratio", blue, valuesOf(sessions, &Means::dashDotRatio)}};
    ratio.standards = {{3, "standard 3"}};
    h << figure(lineChart(ratio), "How long your dashes are against your dots.");

    Chart weight = chart(reportPlots[2], "%");
    weight.series = {{"weight", blue, valuesOf(sessions, &Means::weightPercent)}};
    weight.standards = {{50, "standard 50 %"}};
    h << figure(lineChart(weight), "A dot against the dot and the gap after it: above 50 % is a heavy hand.");

    Chart gaps = chart(reportPlots[3], "dot lengths");
    gaps.series = {{"letter gap", blue, valuesOf(sessions, &Means::letterGapDots)},
                   {"word gap", orange, valuesOf(sessions, &Means::wordGapDots)}};
    gaps.standards = {{3, "letters 3"}, {7, "words 7"}};
    h << figure(lineChart(gaps), "The silences between your letters and your words.");

    Chart spread = chart(reportPlots[4], "%");
    spread.series = {{"dots", blue, valuesOf(sessions, &Means::dotSpread)},
                     {"dashes", orange, valuesOf(sessions, &Means::dashSpread)},
                     {"letter gaps", green, valuesOf(sessions, &Means::letterGapSpread)}};
    h << figure(lineChart(spread),
                "How much each kind varies (standard deviation against the mean): lower is "
                "a more even hand.");

    Chart unread = chart(reportPlots[5], "% of characters");
    unread.series = {{"unread", purple, valuesOf(sessions, &Means::unreadPercent)}};
    h << figure(barChart(unread), "Characters the decoder could match to no code.");

    const auto& bands = op.log.byBand;
    Chart perBand;
    perBand.title = reportPlots[6];
    perBand.unit = "contacts";
    perBand.counts = true;
    perBand.legendAlways = true;  // the modes, even when all are CW
    // The modes in the order they first turn up across the bands, each once: a band with CW
    // followed by one with CW and SSB gives CW, SSB. This order sets the stacking, the colours and
    // the legend.
    std::vector<std::string> modes;
    for (const auto& [band, byMode] : bands) {
        perBand.labels.push_back(band);
        for (const auto& [mode, n] : byMode)
            if (std::find(modes.begin(), modes.end(), mode) == modes.end()) modes.push_back(mode);
    }
    const char* const colours[] = {blue, orange, green, purple};
    // A fifth mode takes the first colour again (4 % 4 is 0).
    for (std::size_t m = 0; m < modes.size(); ++m) {
        Series s{modes[m], colours[m % 4], {}};
        // Every series gets a value for every band, 0 where the band lacks the mode. Leaving the
        // band out would shift the later values under the wrong labels.
        for (const auto& [band, byMode] : bands) {
            const auto found = byMode.find(modes[m]);
            s.values.push_back(found == byMode.end() ? 0 : static_cast<double>(found->second));
        }
        perBand.series.push_back(s);
    }
    // Without labels the chart draws no bars and says that there is no data yet, even if byBand
    // still lists bands.
    if (op.log.contacts == 0) perBand.labels.clear();
    h << figure(barChart(perBand), "Contacts of the practice log on each band, by mode.");

    Chart codes;
    codes.title = reportPlots[7];
    codes.unit = "times";
    codes.counts = true;
    Series times{"unread", purple, {}};
    // Labels and values are filled in the same pass, so they stay paired, most frequent code
    // first.
    for (const auto& [code, n] : mostOftenUnread(op.history, 10)) {
        codes.labels.push_back(code);
        times.values.push_back(static_cast<double>(n));
    }
    codes.series = {times};
    h << figure(barChart(codes), "What you keyed where no character matched (. dot, - dash).");
    h << "</div>\n";

    if (!days.empty()) {
        h << "<table>\n<tr><th>Day (UTC)</th><th>Overs</th><th>WPM</th><th>Ratio</th><th>Weight %</th>"
             "<th>Letter gap</th><th>Word gap</th><th>Unread %</th></tr>\n";
        // With 400 days and 366 in the table, before is 34: days 0 to 33 are added into one row.
        // before is at least 1 here, so before - 1 cannot wrap.
        if (op.history.days.size() > days.size()) {
            GroupSums earlier;
            const std::size_t before = op.history.days.size() - days.size();
            // Adds the sums rather than averaging the means of the days, so a day with many overs
            // weighs more than a day with few.
            for (std::size_t i = 0; i < before; ++i) earlier.add(op.history.days[i]);
            earlier.label = op.history.days.front().label + " to " + op.history.days[before - 1].label +
                            " (" + std::to_string(before) + " days)";
            // Goes in front, as the table runs from the oldest day to the newest.
            days.insert(days.begin(), meansOf(earlier));
        }
        // Only the label is escaped; fixed() and percent() return ready markup.
        for (const Means& d : days)
            h << "<tr><td>" << escaped(d.label) << "</td><td>" << d.overs << "</td><td>" << fixed(d.wpm, 1)
              << "</td><td>" << fixed(d.dashDotRatio, 2) << "</td><td>" << fixed(d.weightPercent, 1)
              << "</td><td>" << fixed(d.letterGapDots, 2) << "</td><td>" << fixed(d.wordGapDots, 2)
              << "</td><td>" << percent(d) << "</td></tr>\n";
        h << "</table>\n";
    }
    h << "</section>\n";
    return h.str();
}

}  // namespace

// Puts the page together in memory: the head with the style sheet, the header, then a section for
// each operator in the order given.
std::string progressReportHtml(const std::vector<OperatorHistory>& operators, const std::string& madeAt) {
    std::ostringstream h;
    h << "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
      << "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
      << "<title>VELK progress report</title>\n<style>" << style << "</style>\n</head>\n<body>\n"
      << "<header><h1>VELK progress report</h1><p>Your sending over sessions and days, and your practice "
      << "contacts. Made " << escaped(madeAt) << ".</p></header>\n";
    // Keeps the page from ending at its header when there is no operator to show.
    if (operators.empty())
        h << "<section><p>No sending history and no practice log in this data directory yet: play a contact "
             "and run the report again.</p></section>\n";
    for (const OperatorHistory& op : operators) h << operatorSection(op);
    h << "</body>\n</html>\n";
    return h.str();
}
