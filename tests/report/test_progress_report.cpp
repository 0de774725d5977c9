// The progress report from a fixture history and practice log: the numbers it plots, a page
// that parses as HTML with one SVG for each plot and nothing fetched, and `velk --report`
// writing it from a data directory.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "logbook/fist_log.h"
#include "report/history.h"
#include "report/progress_report.h"
#include "report/svg_chart.h"

namespace {

// Two sessions on two days; the second session's last line was cut short by a crash, and one
// over gave no ratio and no weight (it had no dots).
const std::string history =
    std::string(fistLogColumns) + "\n" +
    "2026-12-20,01:15:10,2026-12-20 01:15:02,18.0,70.0,3.00,50.0,3.00,12.00,2.0,3.0,2.5,4.0,"
    "1.0,10,0,\n"
    "2026-12-20,01:16:00,2026-12-20 01:15:02,20.0,80.0,3.40,60.0,2.60,,4.0,5.0,6.0,7.0,,8,2,"
    "..--.- ........-\n"
    "2026-12-21,20:00:05,2026-12-21 20:00:00,22.0,90.0,,,3.20,7.50,,6.0,,,,3,1,..--.-\n"
    "2026-12-21,20:01:05,2026-12-21 20:00:00,30.0,99.0,3.1,55.0";

const std::string practiceLog =
    "VELK practice log\r\n<ADIF_VER:5>3.1.4 <PROGRAMID:4>VELK \r\n<EOH>\r\n"
    "<CALL:6>LU5DBP <QSO_DATE:8>20261220 <BAND:3>20m <MODE:2>CW <EOR>\r\n"
    "<CALL:6>JA2ZZZ <QSO_DATE:8>20261220 <BAND:3>40m <MODE:2>CW <EOR>\r\n"
    "<CALL:5>W1AAA <QSO_DATE:8>20261221 <BAND:3>20m <MODE:2>CW <EOR>\r\n"
    "<CALL:6>DL1ABC <QSO_DATE:8>202612";

// The name passed here is the one the reader puts into leftOut beside each line number, so tests
// that look for "JH1XYZ.fist.csv" depend on it. No file is opened, as the text is read from
// memory.
SendingHistory historyOf(const std::string& text, LeftOut& leftOut) {
    std::istringstream in(text);
    return readSendingHistory(in, "JH1XYZ.fist.csv", leftOut);
}

PracticeLog logOf(const std::string& text, LeftOut& leftOut) {
    std::istringstream in(text);
    return readPracticeLog(in, "JH1XYZ.adi", leftOut);
}

// Both readers append to the same op.leftOut, the history first. With the two fixtures above it
// therefore holds two entries, which the page adds up as "2 lines were left out".
OperatorHistory operatorOf(const std::string& call, const std::string& historyText,
                           const std::string& logText) {
    OperatorHistory op;
    op.call = call;
    op.history = historyOf(historyText, op.leftOut);
    op.log = logOf(logText, op.leftOut);
    return op;
}

// Expected figures are worked out by hand from the fixtures, so a change to a fixture line must be
// carried through here and to the plotted points tested further down.
TEST(ProgressReport, TheHistoryIsSummedUpBySessionDayBandAndCode) {
    LeftOut leftOut;
    const SendingHistory read = historyOf(history, leftOut);
    ASSERT_EQ(read.overs, 3);  // the line cut short is left out, and named
    ASSERT_EQ(leftOut.count, 1);
    EXPECT_EQ(leftOut.first[0].line, 5);

    // In the first session the speed is (18 + 20) / 2 = 19 and the ratio (3.00 + 3.40) / 2 = 3.2.
    // The word gap is 12 from one over alone, since the other left it empty. Unread is 2 of 10 + 8
    // read plus 2 unread, so 10 %. In the second, 1 of 3 + 1 gives 25 %. A mean without any figure
    // is 0.
    const struct {
        std::string label;
        int overs;
        double wpm, ratio, weight, letterGap, wordGap, dotSpread, unreadPercent;
    } sessions[] = {
        {"2026-12-20 01:15:02", 2, 19, 3.2, 55, 2.8, 12, 3, 10},
        {"2026-12-21 20:00:00", 1, 22, 0, 0, 3.2, 7.5, 0, 25},
    };
    // The size is asserted before the loop because the loop indexes the sessions.
    ASSERT_EQ(read.sessions.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        const auto& want = sessions[i];
        const Means got = meansOf(read.sessions[i]);
        SCOPED_TRACE(want.label);
        EXPECT_EQ(got.label, want.label);
        EXPECT_EQ(got.overs, want.overs);
        EXPECT_DOUBLE_EQ(got.wpm, want.wpm);
        EXPECT_DOUBLE_EQ(got.dashDotRatio, want.ratio);
        EXPECT_DOUBLE_EQ(got.weightPercent, want.weight);
        EXPECT_DOUBLE_EQ(got.letterGapDots, want.letterGap);
        EXPECT_DOUBLE_EQ(got.wordGapDots, want.wordGap);  // an over without word gaps is not a 0
        EXPECT_DOUBLE_EQ(got.dotSpread, want.dotSpread);
        EXPECT_DOUBLE_EQ(got.unreadPercent, want.unreadPercent);
    }
    ASSERT_EQ(read.days.size(), 2u);
    EXPECT_EQ(read.days[0].label, "2026-12-20");
    EXPECT_EQ(read.days[1].label, "2026-12-21");

    LeftOut logLeftOut;
    const PracticeLog log = logOf(practiceLog, logLeftOut);
    ASSERT_EQ(log.contacts, 3);
    ASSERT_EQ(logLeftOut.count, 1);  // the record cut short
    EXPECT_EQ(logLeftOut.first[0].line, 7);
    std::vector<std::string> shown;
    // Each band is flattened to "band:count" so that one comparison checks the order of the bands
    // as well as the counts. Bands without a contact must still be listed, with 0.
    for (const auto& [band, byMode] : log.byBand)
        shown.push_back(band + ":" + (byMode.count("CW") ? std::to_string(byMode.at("CW")) : "0"));
    EXPECT_EQ(shown, (std::vector<std::string>{"80m:0", "40m:1", "20m:2", "15m:0", "10m:0"}));

    // Codes come with the most frequent first: "..--.-" was met in both sessions, the other once.
    // The second argument caps how many are returned, as the next check shows.
    EXPECT_EQ(mostOftenUnread(read, 10),
              (std::vector<std::pair<std::string, std::int64_t>>{{"..--.-", 2}, {"........-", 1}}));
    EXPECT_EQ(mostOftenUnread(read, 1).size(), 1u);
}

// Every line the reader cannot take is left out and named by its line, and the reader always
// comes to the end: lengths are plain digits, figures plain numbers in their range, and sums
// never overflow.
TEST(ProgressReport, BadLinesAreLeftOutAndNamedAndTheReaderAlwaysEnds) {
    // A good line stands before and after the bad ones. If a bad line made the reader stop or
    // swallow its neighbour, the last good one would be missing and overs would not be 2.
    const std::string good =
        "2026-12-20,01:15:10,2026-12-20 01:15:02,18.0,70.0,3.00,50.0,3.00,7.00,,,,,,10,0,\n";
    // Each case spoils one thing in an otherwise good line, apart from the last, which stops after
    // four fields. The text is the header, a good line, then these, so case i stands on line i + 3
    // of the history.
    const struct {
        const char* what;
        std::string line;
    } bad[] = {
        {"a short session", "2026-12-20,01:15:10,2026,18.0,70.0,3.00,50.0,3.00,7.00,,,,,,10,0,\n"},
        {"no date", ",01:15:10,2026-12-20 01:15:02,18.0,70.0,3.00,50.0,3.00,7.00,,,,,,10,0,\n"},
        {"a huge speed",
         "2026-12-20,01:15:10,2026-12-20 01:15:02,1e300,70.0,3.00,50.0,3.00,7.00,,,,,,10,0,\n"},
        {"no number", "2026-12-20,01:15:10,2026-12-20 01:15:02,nan,70.0,3.00,50.0,3.00,7.00,,,,,,10,0,\n"},
        {"infinity", "2026-12-20,01:15:10,2026-12-20 01:15:02,18,inf,3.00,50.0,3.00,7.00,,,,,,10,0,\n"},
        {"a negative count",
         "2026-12-20,01:15:10,2026-12-20 01:15:02,18,70,3.00,50.0,3.00,7.00,,,,,,-5,0,\n"},
        {"a count of no over", "2026-12-20,01:15:10,2026-12-20 01:15:02,18,70,3,50,3,7,,,,,,2000000000,0,\n"},
        {"a field too few", "2026-12-20,01:15:10,2026-12-20 01:15:02,18.0\n"},
    };
    std::string text = std::string(fistLogColumns) + "\n" + good;
    for (const auto& b : bad) text += b.line;
    text += good;
    LeftOut leftOut;
    const SendingHistory read = historyOf(text, leftOut);
    EXPECT_EQ(read.overs, 2);
    // This is asserted because the loop below indexes leftOut.first by case. Adding cases also
    // needs leftOut.first to keep that many entries.
    ASSERT_EQ(leftOut.count, static_cast<std::int64_t>(std::size(bad)));
    for (std::size_t i = 0; i < std::size(bad); ++i) {
        EXPECT_EQ(leftOut.first[i].line, static_cast<std::int64_t>(i) + 3) << bad[i].what;
        EXPECT_EQ(leftOut.first[i].file, "JH1XYZ.fist.csv");
    }
    // Both good lines name the same session, so it holds 10 + 10 = 20 characters read and none
    // unread. A bad line that leaked into the sums would change one or the other.
    const Means m = meansOf(read.sessions.at(0));
    EXPECT_DOUBLE_EQ(m.unreadPercent, 0);
    EXPECT_EQ(m.charactersRead, 20);

    // Counts of many overs add up in 64 bits.
    GroupSums big;
    OverRow over;
    over.charactersRead = 999999;
    // 999999 × 3000 is 2,999,997,000, more than the 2,147,483,647 a signed 32-bit count can hold,
    // so a sum in int would fail here.
    for (int i = 0; i < 3000; ++i) big.add(over);
    EXPECT_EQ(big.charactersRead, std::int64_t{999999} * 3000);

    LeftOut logLeftOut;
    // Three bad lengths, one to a line: negative, not a number, and far too large. The last record
    // has no call and is taken without complaint.
    const PracticeLog log = logOf(
        "<EOH>\n<CALL:6>LU5DBP <BAND:-20>20m <MODE:2>CW <EOR>\n<CALL:x>W1AW <BAND:3>40m <EOR>\n"
        "<CALL:99999999999>W1AW <EOR>\n<BAND:3>15m <MODE:2>CW <EOR>\n",
        logLeftOut);
    // All four records count as contacts, even those with a bad length. Only the three bad lines
    // are named, so the two counts do not add up to the number of records.
    EXPECT_EQ(log.contacts, 4);
    EXPECT_EQ(logLeftOut.count, 3);
    ASSERT_GE(logLeftOut.first.size(), 3u);
    EXPECT_EQ(logLeftOut.first[0].line, 2);
    EXPECT_EQ(logLeftOut.first[1].line, 3);
    EXPECT_EQ(logLeftOut.first[2].line, 4);
}

TEST(ProgressReport, AxesEndOnRoundNumbersAndCountsStepByWholeOnes) {
    // The top leaves room over the highest value: 55 goes to 80, not 60, and a count of 3 goes to
    // 4. With nothing to show the axis still runs to 1, in fifths for measures but in a single
    // step for counts, which cannot be 0.2.
    const struct {
        double highest;
        bool counts;
        double top, step;
        const char* ticks;
    } cases[] = {
        {0, false, 1, 0.2, "0.0 0.2 0.4 0.6 0.8 1.0"},
        {3.4, false, 4, 1, "0 1 2 3 4"},
        {22, false, 25, 5, "0 5 10 15 20 25"},
        {55, false, 80, 20, "0 20 40 60 80"},
        {12, false, 15, 5, "0 5 10 15"},
        {0.8, false, 1, 0.2, "0.0 0.2 0.4 0.6 0.8 1.0"},
        {0.33, false, 0.4, 0.1, "0.0 0.1 0.2 0.3 0.4"},
        {0.07, false, 0.08, 0.02, "0.00 0.02 0.04 0.06 0.08"},
        {0, true, 1, 1, "0 1"},
        {2, true, 3, 1, "0 1 2 3"},
        {3, true, 4, 1, "0 1 2 3 4"},
        {55, true, 80, 20, "0 20 40 60 80"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.highest << (c.counts ? " counted" : ""));
        const Axis a = axisFor(c.highest, c.counts);
        EXPECT_NEAR(a.top, c.top, 1e-9);
        EXPECT_NEAR(a.step, c.step, 1e-9);
        std::string ticks;
        // The half step of slack keeps the last tick when i * step comes out a hair above the top
        // in floating point, while the next tick, a whole step further, stays out. Multiplying
        // instead of adding up keeps rounding errors from growing.
        for (int i = 0; i * a.step <= a.top + a.step / 2; ++i)
            ticks += (i ? " " : "") + tickText(i * a.step, a);
        EXPECT_EQ(ticks, c.ticks);
    }
}

// A small HTML reader: every element but the void ones is closed in order, attributes are
// quoted, and no text holds a raw "<".
struct Parsed {
    bool wellFormed = true;
    std::string problem;
    std::vector<std::string> elements;  // names of the opened elements, in order
};

// Walks from one "<" to the next, keeping the open elements on a stack. It returns at the first
// problem with the elements read so far, so the counts taken from a page mean something only once
// wellFormed has been checked.
Parsed parseHtml(const std::string& html) {
    static const std::vector<std::string> voids = {"meta", "br", "img", "hr", "link", "input"};
    // The groups are the slash of an end tag, the name, the attributes and the slash of a
    // self-closed tag. A value holding a quote or "<" does not match, and neither does a comment
    // or a stray "<" in the text, so all of these are reported as bad tags.
    static const std::regex tag(
        R"(^<(/?)([a-zA-Z][a-zA-Z0-9-]*)((?:\s+[a-zA-Z][a-zA-Z0-9:-]*="[^"<]*")*)\s*(/?)>)");
    Parsed p;
    std::vector<std::string> open;
    std::size_t at = html.find("<!DOCTYPE html>");
    if (at != 0) return {false, "no doctype", {}};
    // The doctype is stepped over because the pattern wants a letter after "<" and would reject
    // it.
    at = html.find('>') + 1;
    while ((at = html.find('<', at)) != std::string::npos) {
        std::smatch m;
        // Only the next 2000 characters are searched, which spares copying the rest of the page
        // for every tag. A longer tag would be reported as bad.
        const std::string rest = html.substr(at, 2000);
        if (!std::regex_search(rest, m, tag)) return {false, "bad tag at " + rest.substr(0, 40), p.elements};
        const std::string name = m[2];
        const bool closing = m[1] == "/";
        const bool selfClosed = m[4] == "/";
        if (closing) {
            // An end tag must close the innermost open element. Void elements are never pushed, so
            // an end tag for one of them is misplaced too.
            if (open.empty() || open.back() != name) return {false, "misplaced </" + name + ">", p.elements};
            open.pop_back();
        } else {
            p.elements.push_back(name);
            const bool isVoid = std::find(voids.begin(), voids.end(), name) != voids.end();
            if (!selfClosed && !isVoid) open.push_back(name);
            // The style sheet is text up to its end tag.
            if (name == "style") {
                // The position is left on the end tag, not after it, so that the next round reads
                // it and pops "style". Without an end tag the position becomes npos, the loop
                // ends, and the element is reported as unclosed.
                at = html.find("</style>", at);
                continue;
            }
        }
        at += m.length(0);
    }
    if (!open.empty()) return {false, "unclosed <" + open.back() + ">", p.elements};
    return p;
}

int count(const std::vector<std::string>& names, const std::string& name) {
    return static_cast<int>(std::count(names.begin(), names.end(), name));
}

TEST(ProgressReport, ThePageParsesWithOneSvgForEachPlotAndFetchesNothing) {
    // The second operator has neither history nor log, so each plot is drawn once with data and
    // once empty. That is why the counts below are twice the number of plots.
    const std::string html =
        progressReportHtml({operatorOf("JH1XYZ", history, practiceLog), operatorOf("JA1ABC", "", "")},
                           "today");
    const Parsed parsed = parseHtml(html);
    ASSERT_TRUE(parsed.wellFormed) << parsed.problem;
    const int plots = static_cast<int>(std::size(reportPlots));
    EXPECT_EQ(count(parsed.elements, "figure"), 2 * plots);
    EXPECT_EQ(count(parsed.elements, "svg"), 2 * plots);
    EXPECT_EQ(count(parsed.elements, "script"), 0);
    // These three are the ways a page of this kind would point at something outside itself:
    // attributes of elements and addresses in the styles.
    EXPECT_EQ(html.find("src="), std::string::npos);
    EXPECT_EQ(html.find("href="), std::string::npos);
    EXPECT_EQ(html.find("url("), std::string::npos);
    // The brackets around the title make sure it is the whole of a text element and not a phrase
    // in running text.
    for (const char* title : reportPlots)
        EXPECT_NE(html.find(std::string(">") + title + "</text>"), std::string::npos);
    // The operator without any history gets empty plots that say so.
    EXPECT_NE(html.find("no data yet"), std::string::npos);
}

TEST(ProgressReport, ThePlotsShowTheSessionsMeans) {
    // Each plotted point carries its value as an SVG title, so the figures can be read back from
    // the markup without working out coordinates.
    const std::string html = progressReportHtml({operatorOf("JH1XYZ", history, practiceLog)}, "today");
    std::vector<std::string> points;
    static const std::regex title(R"(<title>([^<]*)</title>)");
    for (auto m = std::sregex_iterator(html.begin(), html.end(), title); m != std::sregex_iterator(); ++m)
        points.push_back((*m)[1]);
    // The labels are the session's start without year and seconds: "2026-12-20 01:15:02" becomes
    // "12-20 01:15". The values are the means worked out in the first test.
    const std::vector<std::string> expected = {
        "12-20 01:15: 19 WPM",
        "12-21 20:00: 22 WPM",          // speed
        "12-20 01:15: 3.2 dash / dot",  // the second session gave no ratio
        "12-20 01:15: 55 %",            // weight
        "12-20 01:15: 2.8 dot lengths",
        "12-21 20:00: 3.2 dot lengths",  // letter gaps
        "12-20 01:15: 12 dot lengths",
        "12-21 20:00: 7.5 dot lengths",  // word gaps
        "12-20 01:15 unread: 10",
        "12-21 20:00 unread: 25",  // characters unread, in %
        "40m CW: 1",
        "20m CW: 2",  // contacts
        "..--.- unread: 2",
        "........- unread: 1",  // codes
    };
    // Each point is looked for on its own, so the order of the plots and other titles on the page
    // make no difference.
    for (const std::string& e : expected)
        EXPECT_NE(std::find(points.begin(), points.end(), e), points.end()) << e;
}

// The lines left out are named on the page; however long the history, the page plots the last
// sessions and sums up the earliest days in one row of the table.
TEST(ProgressReport, ThePageNamesWhatItLeftOutAndStaysBounded) {
    const std::string leftOutPage = progressReportHtml({operatorOf("JH1XYZ", history, practiceLog)}, "today");
    // One line comes from the history and one from the practice log, counted together because they
    // share the operator's leftOut.
    EXPECT_NE(leftOutPage.find("2 lines were left out"), std::string::npos);
    EXPECT_NE(leftOutPage.find("<li>JH1XYZ.fist.csv, line 5: cut short (no line end)</li>"),
              std::string::npos)
        << leftOutPage;
    EXPECT_NE(leftOutPage.find("<li>JH1XYZ.adi, line 7: a record cut short</li>"), std::string::npos);

    std::string longHistory = std::string(fistLogColumns) + "\n";
    char line[200];
    const int sessions = 20000;
    for (int i = 0; i < sessions; ++i) {
        // A year is taken as 12 months of 28 days, 336 in all, which keeps every date valid. Day
        // 499, for example, becomes 2021-06-24. The 40 sessions of a day start a minute apart,
        // from 00:00 to 00:39, so all 20000 labels differ.
        const int day = i / 40;  // 500 days of 40 sessions
        std::snprintf(line, sizeof line,
                      "%04d-%02d-%02d,01:00:00,%04d-%02d-%02d %02d:%02d:00,18,70,3,50,3,7,,,,,,10,1,..--\n",
                      2020 + day / 336, day / 28 % 12 + 1, day % 28 + 1, 2020 + day / 336, day / 28 % 12 + 1,
                      day % 28 + 1, i % 40 / 60, i % 40);
        longHistory += line;
    }
    const OperatorHistory op = operatorOf("JH1XYZ", longHistory, "");
    // If sessions were merged or rejected, the page would be small for the wrong reason and the
    // size check below would prove nothing. The first line left out is printed to show why.
    ASSERT_EQ(op.history.sessions.size(), static_cast<std::size_t>(sessions)) << op.leftOut.first.at(0).why;
    const std::string page = progressReportHtml({op}, "today");
    const std::string small = progressReportHtml({operatorOf("JH1XYZ", history, practiceLog)}, "today");
    // 600000 bytes over 20000 sessions is 30 bytes each. A single point's title, such as "12-20
    // 01:15: 19 WPM" in its tags, already takes 34, so a page that plotted every session could not
    // stay under the limit.
    EXPECT_LT(page.size(), small.size() + 600000) << "a page of " << page.size() << " bytes";
    EXPECT_NE(page.find("<td>2020-01-01 to "), std::string::npos);
    // The newest tabledDays days keep a row each and the rest share one, so its count must be 500
    // less that constant. The total of sessions checked next still covers the whole history.
    EXPECT_NE(page.find(std::string("(") + std::to_string(500 - tabledDays) + " days)"), std::string::npos);
    EXPECT_NE(page.find(">20000</b>sessions"), std::string::npos);

    // Any number of bands and modes another logger wrote: past a chart's worth, "other".
    std::string log = "<EOH>\n";
    // Each contact has a band and a mode of its own, from 0m and M0 up to 999m and M999. The tag
    // lengths are taken from the strings because they grow with the number of digits.
    for (int i = 0; i < 1000; ++i) {
        const std::string band = std::to_string(i) + "m", mode = "M" + std::to_string(i);
        log += "<BAND:" + std::to_string(band.size()) + ">" + band + " <MODE:" + std::to_string(mode.size()) +
               ">" + mode + " <EOR>\n";
    }
    LeftOut leftOut;
    const PracticeLog many = logOf(log, leftOut);
    EXPECT_EQ(many.contacts, 1000);
    // The limits of 13 bands and 9 modes include the collecting entries "other" and "OTHER". The
    // bands' collecting entry must come last, as back() is used to reach it.
    EXPECT_LE(many.byBand.size(), 13u);
    EXPECT_EQ(many.byBand.back().first, "other");
    std::set<std::string> modes;
    for (const auto& [band, byMode] : many.byBand)
        for (const auto& [mode, n] : byMode) modes.insert(mode);
    EXPECT_LE(modes.size(), 9u);
    // Nearly all of the 1000 contacts have neither a band nor a mode of their own in the chart, so
    // they must meet in this one cell instead of being dropped.
    EXPECT_GT(many.byBand.back().second.at("OTHER"), 900);
}

TEST(ProgressReport, VelkReportWritesThePageFromTheDataDirectory) {
    // The process number keeps test runs going on at the same time apart. The directory is removed
    // first in case an earlier process with the same number left one behind.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("velk-report-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // Each stream is a temporary that closes at the end of its statement, so the files are
    // complete before the command reads them.
    std::ofstream(dir / "JH1XYZ.fist.csv") << history;
    std::ofstream(dir / "JH1XYZ.adi") << practiceLog;
    std::ofstream(dir / "JH1XYZ.QSO") << "not read";
    const std::string out = (dir / "report.html").string();
    const std::string command = std::string(VELK_BINARY) + " --report --data-dir " + dir.string() +
                                " --out " + out + " > " + (dir / "said.txt").string();
    // The rest of the test reads what this run wrote, so it stops here on failure.
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::ifstream in(out);
    std::stringstream page;
    page << in.rdbuf();
    const Parsed parsed = parseHtml(page.str());
    ASSERT_TRUE(parsed.wellFormed) << parsed.problem;
    EXPECT_EQ(count(parsed.elements, "svg"), static_cast<int>(std::size(reportPlots)));
    EXPECT_NE(page.str().find("<h2>JH1XYZ</h2>"), std::string::npos);
    std::ifstream said(dir / "said.txt");
    std::stringstream text;
    text << said.rdbuf();
    // On success the command tells on standard output where the page went.
    EXPECT_NE(text.str().find(out), std::string::npos);
    // A report that cannot be written is a failure, with the old one left alone.
    const std::string bad = std::string(VELK_BINARY) + " --report --data-dir " + dir.string() +
                            " --out /nonexistent/dir/report.html 2> " + (dir / "error.txt").string();
    // The exit status must show the failure, and the system's own reason must reach standard
    // error.
    EXPECT_NE(std::system(bad.c_str()), 0);
    std::ifstream error(dir / "error.txt");
    std::stringstream reason;
    reason << error.rdbuf();
    EXPECT_NE(reason.str().find("No such file or directory"), std::string::npos) << reason.str();
    std::filesystem::remove_all(dir);
}

// Reads bytes unchanged, so that "\r\n" in a log can be compared exactly. A file that cannot be
// opened gives an empty string. Use it on plain files only, as opening a pipe for reading waits
// for a writer.
std::string fileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Files that once made the report abort or never end: it ends with a page, naming on standard
// error each line it left out.
TEST(ProgressReport, VelkReportEndsOnAnyHistoryAndNamesWhatItLeftOut) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("velk-report-ends-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // The two bad lines are the short session and the negative length of the reader's test, now
    // taken through the whole program.
    std::ofstream(dir / "JH1XYZ.fist.csv") << std::string(fistLogColumns) << "\n"
                                           << "2026-12-20,01:15:10,2026,18,70,3,50,3,7,,,,,,10,0,\n";
    std::ofstream(dir / "JH1XYZ.adi") << "<EOH>\n<CALL:6>LU5DBP <BAND:-20>20m <MODE:2>CW <EOR>\n";
    // The time limit turns an endless run into a nonzero status, so the test fails instead of
    // hanging.
    const std::string command = "timeout 60 " + std::string(VELK_BINARY) + " --report --data-dir " +
                                dir.string() + " > /dev/null 2> " + (dir / "error.txt").string();
    EXPECT_EQ(std::system(command.c_str()), 0);
    const std::string said = fileText(dir / "error.txt");
    // Standard error names the file with its whole path, whereas the page gives only the file
    // name.
    EXPECT_NE(said.find((dir / "JH1XYZ.fist.csv").string() + ", line 2: the session \"2026\""),
              std::string::npos)
        << said;
    EXPECT_NE(said.find((dir / "JH1XYZ.adi").string() + ", line 2: the length of <BAND:-20>"),
              std::string::npos)
        << said;
    // Without --out the page is written to velk-report.html in the data directory. It must be
    // there even though no line of the history could be used.
    const std::string page = fileText(dir / "velk-report.html");
    EXPECT_NE(page.find("contacts logged"), std::string::npos);
    fs::remove_all(dir);
}

// Nothing found in the report's place is written through: a link where a temporary used to be
// made, a pipe, a link or a file the game keeps named by --out.
TEST(ProgressReport, VelkReportNeverWritesThroughWhatItFinds) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("velk-report-through-" + std::to_string(getpid()));
    const fs::path data = dir / "data";
    // The victim lies outside the data directory and can be reached only through the links, so any
    // change to its text means that something was written through one.
    const fs::path victim = dir / "victim";
    const std::string log = "<EOH>\r\n<CALL:6>LU5DBP <BAND:3>20m <MODE:2>CW <EOR>\r\n";
    // The last two paths do not exist when the command runs on a file system that tells upper from
    // lower case, so they must be refused by name. "DXCC.DAT" must be recognised although the file
    // there is called "dxcc.dat".
    const struct {
        const char* what;
        std::string out;  // "" for the default
        bool written;
    } cases[] = {
        {"a link where the old temporary was", "", true},
        {"a pipe", (data / "pipe").string(), false},
        {"a link to another file", (data / "link.html").string(), false},
        {"the practice log", (data / "JA1ABC.adi").string(), false},
        {"a record not yet there", (data / "JA1XYZ.QSO").string(), false},
        {"a data file", (data / "DXCC.DAT").string(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Everything is built anew for each case, so that nothing an earlier case wrote or damaged
        // can hide or cause a failure.
        fs::remove_all(dir);
        fs::create_directories(data);
        std::ofstream(victim) << "victim";
        std::ofstream(data / "JA1ABC.adi", std::ios::binary) << log;
        std::ofstream(data / "dxcc.dat") << "JA,339\n";
        // A link's relative target is resolved from the directory holding the link, so "../victim"
        // leads out of data to the victim.
        fs::create_symlink("../victim", data / "velk-report.html.part");
        fs::create_symlink("../victim", data / "link.html");
        ASSERT_EQ(mkfifo((data / "pipe").c_str(), 0644), 0);
        const std::string command = std::string(VELK_BINARY) + " --report --data-dir " + data.string() +
                                    (c.out.empty() ? "" : " --out " + c.out) + " > /dev/null 2> " +
                                    (dir / "error.txt").string();
        const int status = std::system(command.c_str());
        // Compares both ways: the default place must succeed despite the planted link, and every
        // named target must be refused.
        EXPECT_EQ(status == 0, c.written) << fileText(dir / "error.txt");
        EXPECT_EQ(fileText(victim), "victim");
        EXPECT_EQ(fileText(data / "JA1ABC.adi"), log);
        EXPECT_EQ(fileText(data / "dxcc.dat"), "JA,339\n");
        // symlink_status looks at the entry itself and does not follow links, so a pipe replaced
        // by a plain file would be noticed. In the same way, the check of the report below fails
        // if the report is a link.
        EXPECT_EQ(fs::symlink_status(data / "pipe").type(), fs::file_type::fifo);
        EXPECT_FALSE(fs::exists(data / "JA1XYZ.QSO"));
        if (c.written) {
            EXPECT_EQ(fs::symlink_status(data / "velk-report.html").type(), fs::file_type::regular);
        } else {
            // A refusal must name the path that was refused, so that the user can tell which
            // target was meant.
            EXPECT_NE(fileText(dir / "error.txt").find(c.out), std::string::npos)
                << fileText(dir / "error.txt");
        }
    }
    fs::remove_all(dir);
}

}  // namespace

// A text of a chart, with the box it takes on the chart: its letters estimated at 0.6 of the
// font size wide, as wide as a sans-serif font's average.
struct ChartText {
    std::string kind;  // its class
    std::string text;
    double left, top, right, bottom;
};

// Estimates a box for each text element from its attributes. The font sizes are this test's own
// table, so the boxes are only as good as its agreement with the sizes the charts are drawn in. A
// class missing from it counts as 14.
std::vector<ChartText> textsOf(const std::string& svg) {
    static const std::map<std::string, double> fontSizes = {{"title", 16}, {"tick", 11},
                                                            {"unit", 12},  {"legend", 12},
                                                            {"label", 11}, {"standard-label", 11}};
    // Matches only when class is the first attribute and the element holds plain text without
    // nested elements.
    static const std::regex element(R"re(<text class="([a-z-]+)"([^>]*)>([^<]*)</text>)re");
    static const std::regex attribute(R"re(([a-z-]+)="([^"]*)")re");
    std::vector<ChartText> texts;
    for (auto m = std::sregex_iterator(svg.begin(), svg.end(), element); m != std::sregex_iterator(); ++m) {
        const std::string kind = (*m)[1];
        const std::string attributes = (*m)[2];
        std::map<std::string, std::string> a;
        for (auto at = std::sregex_iterator(attributes.begin(), attributes.end(), attribute);
             at != std::sregex_iterator(); ++at)
            a[(*at)[1]] = (*at)[2];
        const double size = fontSizes.count(kind) ? fontSizes.at(kind) : 14;
        // A tick "20" comes to 0.6 × 11 × 2 = 13.2 wide. The length is in bytes, so a character of
        // several bytes is taken as wider than it is.
        const double length = 0.6 * size * static_cast<double>((*m)[3].length());
        // Every text needs its own x and y: a missing one is read as an empty string, on which
        // stod throws.
        const double x = std::stod(a["x"]);
        const double y = std::stod(a["y"]);
        // Where the text runs from its anchor: the ticks and standards end there.
        const std::string anchor = a.count("text-anchor")                       ? a["text-anchor"]
                                   : kind == "tick" || kind == "standard-label" ? "end"
                                   : kind == "label"                            ? "middle"
                                                                                : "start";
        const double start = anchor == "end" ? x - length : anchor == "middle" ? x - length / 2 : x;
        // y is the baseline, so the box reaches up from it by the font size, and tails below the
        // line are not counted.
        ChartText t{kind, (*m)[3], start, y - size, start + length, y};
        // Turning by -90 degrees takes a point (x, y) to (y, -x), so the text's length becomes
        // height. "contacts" at size 12, centred on x = -100 with y = 14, is 57.6 long and fills 2
        // to 14 across and 71.2 to 128.8 down.
        if (a["transform"] == "rotate(-90)") t = {kind, (*m)[3], y - size, -(start + length), y, -start};
        texts.push_back(t);
    }
    return texts;
}

// The comparisons are strict, so boxes that merely share an edge do not overlap.
bool overlap(const ChartText& a, const ChartText& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Each plot's title and axis unit stand clear of its ticks; ticks are round numbers, whole
// ones for counts; the contacts name their mode even when every contact is CW.
TEST(ProgressReport, ChartsShowRoundTicksClearOfTheirTitlesAndTheModeOfTheContacts) {
    // The operator without data is included because empty charts have ticks and units as well and
    // must meet the same rules.
    const std::string html =
        progressReportHtml({operatorOf("JH1XYZ", history, practiceLog), operatorOf("JA1ABC", "", "")},
                           "today");
    // Charts of counts are recognised by their unit, so a new chart of counts must have its unit
    // added here to get the check for whole ticks.
    const std::vector<std::string> countedUnits = {"contacts", "times"};
    int charts = 0;
    for (std::size_t at = 0; (at = html.find("<svg", at)) != std::string::npos; ++at) {
        const std::string svg = html.substr(at, html.find("</svg>", at) - at);
        const std::vector<ChartText> texts = textsOf(svg);
        ++charts;
        const auto unit =
            std::find_if(texts.begin(), texts.end(), [](const ChartText& t) { return t.kind == "unit"; });
        // The unit is used right after this, so a chart without one ends the test here.
        ASSERT_NE(unit, texts.end());
        SCOPED_TRACE(unit->text);
        const bool counted =
            std::find(countedUnits.begin(), countedUnits.end(), unit->text) != countedUnits.end();
        std::vector<double> ticks;
        for (const ChartText& tick : texts) {
            if (tick.kind != "tick") continue;
            for (const ChartText& other : texts) {
                if (other.kind == "unit" || other.kind == "title" || other.kind == "legend") {
                    EXPECT_FALSE(overlap(tick, other)) << other.text << " over the tick " << tick.text;
                }
            }
            if (counted) {
                EXPECT_EQ(tick.text.find('.'), std::string::npos) << tick.text;
            }
            ticks.push_back(std::stod(tick.text));
        }
        // Evenly spaced as written: no quarter rounded to a tenth.
        ASSERT_GE(ticks.size(), 2u);
        // The spacing is checked on the numbers as printed. Steps of 0.25 printed to a tenth might
        // read 0.0, 0.2, 0.5, 0.8, with gaps of 0.2 and 0.3, and would fail.
        for (std::size_t i = 1; i < ticks.size(); ++i)
            EXPECT_NEAR(ticks[i] - ticks[i - 1], ticks[1] - ticks[0], 1e-9) << ticks[i];
    }
    EXPECT_EQ(charts, 2 * static_cast<int>(std::size(reportPlots)));
    // The contacts chart is found by its place in reportPlots, so reordering the plots means
    // changing this index. The first match belongs to the operator with contacts, who comes first
    // on the page.
    const std::size_t perBand = html.find(std::string(">") + reportPlots[6] + "</text>");
    ASSERT_NE(perBand, std::string::npos);
    EXPECT_NE(html.find("<text class=\"legend\"", perBand), std::string::npos);
    // "CW" must come before this chart's end tag, so a later chart cannot satisfy the check. If it
    // is not found at all, find gives npos, the largest value, and the comparison fails as well.
    EXPECT_LT(html.find(">CW</text>", perBand), html.find("</svg>", perBand));
}
