/*
 * Turns the two history texts into rows and sums those rows up for plotting. The sending history
 * is read by the column names of its first line, the practice log by the stated length of each
 * tagged field. Rows then go through one grouping routine that differs only in its label, session
 * or day, while contacts and unread codes are simply counted. A timing figure of 0 means that none
 * was given, from the parser through to the means, so it must not be averaged in. Nothing is kept
 * between calls.
 */
#include "report/history.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <sstream>

namespace {

// Starts with one empty field, so the result has one field more than the line has commas: "a,,b"
// gives three with an empty middle, and "" gives one. Quotes have no special meaning. Dropping
// '\r' keeps the last column clean when lines end in CR LF.
std::vector<std::string> splitFields(const std::string& line) {
    std::vector<std::string> fields(1);
    for (char c : line) {
        if (c == ',')
            fields.emplace_back();
        else if (c != '\r')
            fields.back() += c;
    }
    return fields;
}

// "" is 0; anything else must be a whole number text.
std::optional<double> figure(const std::string& text) {
    if (text.empty()) return 0.0;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // strtod stops at the first character it can't use, so "12x" ends early and is refused, while
    // "12.5" is used up whole.
    if (end != text.c_str() + text.size()) return std::nullopt;
    return value;
}

std::vector<std::string> words(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// Changes ASCII letters only and doesn't depend on the locale, so tags and modes compare the same
// everywhere.
std::string upper(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

// Sums of the figures that were given, and how many gave each.
struct Sum {
    double total = 0;
    int count = 0;
    void add(double v) {
        // A 0 marks a missing figure and must not pull the mean down: 20, 0 and 30 give 25 over
        // two overs, not 16.7 over three.
        if (v <= 0) return;
        total += v;
        ++count;
    }
    double mean() const { return count ? total / count : 0; }
};

// The label and the character counts build up directly in means, while the other figures wait in
// their sums until every row has been seen.
struct Group {
    Means means;
    Sum wpm, cpm, ratio, weight, letterGap, wordGap, dotSpread, dashSpread, letterGapSpread;
};

// Groups are searched in a vector rather than kept in a map, so they stay in the order of first
// appearance. A label that turns up again later joins its earlier group.
template <typename Key>
std::vector<Means> meansBy(const std::vector<OverRow>& rows, Key key) {
    std::vector<Group> groups;
    for (const OverRow& r : rows) {
        const std::string label = key(r);
        auto g = std::find_if(groups.begin(), groups.end(),
                              [&](const Group& x) { return x.means.label == label; });
        if (g == groups.end()) {
            groups.emplace_back();
            // Growing the vector can move its elements, so the iterator is taken anew after the
            // insertion.
            g = groups.end() - 1;
            g->means.label = label;
        }
        ++g->means.overs;
        g->wpm.add(r.wpm);
        g->cpm.add(r.cpm);
        g->ratio.add(r.dashDotRatio);
        g->weight.add(r.weightPercent);
        g->letterGap.add(r.letterGapDots);
        g->wordGap.add(r.wordGapDots);
        g->dotSpread.add(r.dotSpread);
        g->dashSpread.add(r.dashSpread);
        g->letterGapSpread.add(r.letterGapSpread);
        g->means.charactersRead += r.charactersRead;
        g->means.charactersUnread += r.charactersUnread;
    }
    std::vector<Means> out;
    for (Group& g : groups) {
        Means m = g.means;
        m.wpm = g.wpm.mean();
        m.cpm = g.cpm.mean();
        m.dashDotRatio = g.ratio.mean();
        m.weightPercent = g.weight.mean();
        m.letterGapDots = g.letterGap.mean();
        m.wordGapDots = g.wordGap.mean();
        m.dotSpread = g.dotSpread.mean();
        m.dashSpread = g.dashSpread.mean();
        m.letterGapSpread = g.letterGapSpread.mean();
        const int keyed = m.charactersRead + m.charactersUnread;
        // Taken from the summed characters, so long overs weigh more: 5 unread of 10 and 0 of 90
        // give 5 %, where averaging the two shares would give 25 %. With nothing keyed it is 0
        // instead of a division by zero.
        m.unreadPercent = keyed ? 100.0 * m.charactersUnread / keyed : 0;
        out.push_back(m);
    }
    return out;
}

}  // namespace

std::vector<OverRow> parseSendingHistory(const std::string& text) {
    std::vector<OverRow> rows;
    std::istringstream in(text);
    std::string line;
    if (!std::getline(in, line)) return rows;
    const std::vector<std::string> names = splitFields(line);
    // An unknown name yields names.size(), which the lookup below turns into an empty text. A
    // missing numeric column therefore reads as 0, but a missing utc_date leaves every row out.
    auto column = [&names](const std::string& name) {
        return static_cast<std::size_t>(std::find(names.begin(), names.end(), name) - names.begin());
    };
    struct Numeric {
        const char* name;
        double OverRow::*field;
    };
    const Numeric numerics[] = {
        {"wpm", &OverRow::wpm},
        {"cpm", &OverRow::cpm},
        {"dash_dot_ratio", &OverRow::dashDotRatio},
        {"weight_percent", &OverRow::weightPercent},
        {"letter_gap_dots", &OverRow::letterGapDots},
        {"word_gap_dots", &OverRow::wordGapDots},
        {"dot_spread_percent", &OverRow::dotSpread},
        {"dash_spread_percent", &OverRow::dashSpread},
        {"element_gap_spread_percent", &OverRow::elementGapSpread},
        {"letter_gap_spread_percent", &OverRow::letterGapSpread},
        {"word_gap_spread_percent", &OverRow::wordGapSpread},
    };
    // A line is read only whole: a file that ends without its line end was cut short there.
    const bool cutShort = !text.empty() && text.back() != '\n';
    std::vector<std::string> lines;
    while (std::getline(in, line)) lines.push_back(line);
    if (cutShort && !lines.empty()) lines.pop_back();
    for (const std::string& l : lines) {
        const std::vector<std::string> f = splitFields(l);
        // A line with too many fields is dropped as well as one with too few, because its values
        // could no longer be matched to the names by position.
        if (f.size() != names.size()) continue;
        auto at = [&](const std::string& name) {
            const std::size_t i = column(name);
            return i < f.size() ? f[i] : std::string();
        };
        OverRow r;
        r.date = at("utc_date");
        r.time = at("utc_time");
        r.session = at("session");
        bool numbers = !r.date.empty();
        for (const Numeric& n : numerics) {
            const std::optional<double> v = figure(at(n.name));
            // One unreadable figure keeps this false for the rest of the row, which is then
            // skipped as a whole below.
            numbers = numbers && v.has_value();
            if (v) r.*n.field = *v;
        }
        const std::optional<double> read = figure(at("characters_read"));
        const std::optional<double> unread = figure(at("characters_unread"));
        if (!numbers || !read || !unread) continue;
        r.charactersRead = static_cast<int>(*read);
        r.charactersUnread = static_cast<int>(*unread);
        r.unreadCodes = words(at("unread_codes"));
        rows.push_back(r);
    }
    return rows;
}

std::vector<PracticeContact> parsePracticeLog(const std::string& text) {
    std::vector<PracticeContact> contacts;
    std::map<std::string, std::string> fields;
    std::size_t at = text.find("<EOH>");
    if (at == std::string::npos) at = text.find("<eoh>");
    // The 5 is the length of the header's end tag. Without that tag the reading starts at the
    // beginning of the text.
    at = at == std::string::npos ? 0 : at + 5;
    while ((at = text.find('<', at)) != std::string::npos) {
        const std::size_t close = text.find('>', at);
        if (close == std::string::npos) break;
        const std::string tag = upper(text.substr(at + 1, close - at - 1));
        at = close + 1;
        if (tag == "EOR") {
            // A field the record didn't give is stored as "". Clearing afterwards keeps the values
            // of one contact from leaking into the next.
            contacts.push_back({fields["QSO_DATE"], fields["BAND"], fields["MODE"]});
            fields.clear();
            continue;
        }
        const std::size_t colon = tag.find(':');
        if (colon == std::string::npos) continue;
        // The number ends at the first character that is no digit, so a tag with a type after its
        // length, such as "QSO_DATE:8:D", still gives 8.
        const std::size_t length = std::strtoul(tag.c_str() + colon + 1, nullptr, 10);
        if (at + length > text.size()) break;
        fields[tag.substr(0, colon)] = text.substr(at, length);
        // Jumps over the value, so a '<' inside it is not taken for a tag. For "<BAND:3>20m" the
        // three characters after '>' are stored and the search goes on behind them.
        at += length;
    }
    return contacts;
}

std::vector<Means> meansBySession(const std::vector<OverRow>& rows) {
    return meansBy(rows, [](const OverRow& r) { return r.session; });
}

std::vector<Means> meansByDay(const std::vector<OverRow>& rows) {
    return meansBy(rows, [](const OverRow& r) { return r.date; });
}

std::vector<std::pair<std::string, std::map<std::string, int>>> contactsByBand(
    const std::vector<PracticeContact>& contacts) {
    // These bands are in the result even with no contacts, in this order. Others follow in the
    // order they first appear, and an empty band is counted under "?".
    static const char* const bands[] = {"80m", "40m", "20m", "15m", "10m"};
    std::vector<std::pair<std::string, std::map<std::string, int>>> out;
    for (const char* band : bands) out.push_back({band, {}});
    for (const PracticeContact& c : contacts) {
        const std::string band = c.band.empty() ? "?" : c.band;
        auto b = std::find_if(out.begin(), out.end(), [&](const auto& x) { return x.first == band; });
        if (b == out.end()) {
            out.push_back({band, {}});
            b = out.end() - 1;
        }
        ++b->second[c.mode.empty() ? "?" : upper(c.mode)];
    }
    return out;
}

std::vector<std::pair<std::string, int>> mostOftenUnread(const std::vector<OverRow>& rows,
                                                         std::size_t count) {
    std::map<std::string, int> counts;
    for (const OverRow& r : rows)
        for (const std::string& code : r.unreadCodes) ++counts[code];
    std::vector<std::pair<std::string, int>> out(counts.begin(), counts.end());
    // The map hands the codes over in their own order, and a stable sort keeps that order among
    // equal counts.
    std::stable_sort(out.begin(), out.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    if (out.size() > count) out.resize(count);
    return out;
}
