/*
 * Reads two kinds of text, a comma-separated table of the operator's overs and an ADI contact log,
 * and turns them into figures for a report. Each line of the table is checked whole before it is
 * added to the sums of its session and its day, and meansOf later makes averages of such sums. The
 * log is read character by character into counts by band and mode. Lines, fields and records that
 * cannot be read are noted in the caller's LeftOut with their line number, and reading goes on
 * where it can. Fixed limits bound what is kept of a line, tag or value.
 */
#include "report/history.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <set>
#include <sstream>
#include <unordered_map>

namespace {

// Far longer than any line the game writes (a few hundred bytes): a longer one is no line of
// its own, and is not kept whole in memory.
constexpr std::size_t longestLine = 4096;
// A "<" with no ">" within about this many characters is taken as loose text, not as a tag.
constexpr std::size_t longestTag = 64;
// Only the stored part of a value is limited. The rest is still read, so that the next tag is
// found at the right place.
constexpr std::size_t longestValue = 256;
// The five usual bands take up places from the start, so seven others get their own name before
// the rest share "other", which may come as a thirteenth entry.
constexpr std::size_t chartedBands = 12;
constexpr std::size_t chartedModes = 8;
// More characters than any over holds.
constexpr double mostCharacters = 1e6;

// The next line of `in` without its line end, at most longestLine bytes of it. False at the end
// of the stream; `fault` says why a line cannot be taken whole ("" when it can).
bool nextLine(std::streambuf& in, std::string& line, std::string& fault) {
    // An overlong line is read on to its end though only the first 4096 bytes are kept, so the
    // next call starts at a true line start. A last line without a line end is returned with a
    // fault, because its final number may lack digits: "18" could be the start of "180".
    line.clear();
    fault.clear();
    bool any = false;
    for (int c = in.sbumpc(); c != std::char_traits<char>::eof(); c = in.sbumpc()) {
        any = true;
        if (c == '\n') return true;
        if (line.size() < longestLine)
            line += static_cast<char>(c);
        else
            fault = "longer than any line of the game";
    }
    // Keeps the fault of an overlong line if there is one. At the plain end of the stream nothing
    // was read, and the false result tells the caller to ignore the fault.
    if (fault.empty()) fault = "cut short (no line end)";
    return any;
}

// Empty fields are kept, since their position matters: "a,,b" gives three fields and an empty line
// gives one. There is no quoting, so a comma always parts fields.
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

// "" is 0; anything else must be a plain decimal number from 0 to `highest`.
bool figure(const std::string& text, double highest, double& value) {
    // Set first, so that an empty or refused text leaves 0 and no old value.
    value = 0;
    if (text.empty()) return true;
    // Digits with at most one point; strtod then reads them (the program keeps the "C" locale),
    // as the floating-point std::from_chars is missing from some C++ libraries.
    const auto point = std::count(text.begin(), text.end(), '.');
    // Signs, exponents and words such as "nan" fail here, though strtod would take them; "5." and
    // ".5" pass.
    const bool plain = point <= 1 && text != "." && std::all_of(text.begin(), text.end(), [](char c) {
                           return c == '.' || (c >= '0' && c <= '9');
                       });
    if (!plain) return false;
    value = std::strtod(text.c_str(), nullptr);
    return std::isfinite(value) && value <= highest;
}

// The text must reach at least to from + count. Both callers test the size first, and && keeps
// that order.
bool digitsAt(const std::string& text, std::size_t from, std::size_t count) {
    return std::all_of(text.begin() + static_cast<std::ptrdiff_t>(from),
                       text.begin() + static_cast<std::ptrdiff_t>(from + count),
                       [](char c) { return c >= '0' && c <= '9'; });
}

// "YYYY-MM-DD".
bool isDate(const std::string& text) {
    // Checks the shape and not the calendar, as the date serves only as a label for grouping.
    return text.size() == 10 && digitsAt(text, 0, 4) && text[4] == '-' && digitsAt(text, 5, 2) &&
           text[7] == '-' && digitsAt(text, 8, 2);
}

// "YYYY-MM-DD hh:mm:ss".
bool isSessionStart(const std::string& text) {
    return text.size() == 19 && isDate(text.substr(0, 10)) && text[10] == ' ' && digitsAt(text, 11, 2) &&
           text[13] == ':' && digitsAt(text, 14, 2) && text[16] == ':' && digitsAt(text, 17, 2);
}

std::vector<std::string> words(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// Changes only the letters a to z, whatever the locale; other bytes stay as they are.
std::string upper(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

// The groups in the order they first appear, found by label.
class Groups {
public:
    // Keeps a reference to the caller's vector, which must outlive this object and must not be
    // added to or reordered elsewhere meanwhile.
    explicit Groups(std::vector<GroupSums>& groups) : groups_(groups) {}
    GroupSums& of(const std::string& label) {
        // The present size is the place a new group will get: the third label gets index 2. Places
        // are kept and not pointers, because the vector may move its elements as it grows. For the
        // same reason the returned reference holds only until the next new label.
        const auto [at, fresh] = index_.try_emplace(label, groups_.size());
        if (fresh) {
            groups_.emplace_back();
            groups_.back().label = label;
        }
        return groups_[at->second];
    }

private:
    std::vector<GroupSums>& groups_;
    std::unordered_map<std::string, std::size_t> index_;
};

// Ties a column to the field it fills and to the highest value accepted for it.
struct Numeric {
    const char* name;
    double OverRow::*field;
    double highest;
};

// GroupSums and meansOf list their fields on their own, so a column added here also needs a Sum
// there before it shows in the averages.
const Numeric numerics[] = {
    {"wpm", &OverRow::wpm, 200},
    {"cpm", &OverRow::cpm, 1000},
    {"dash_dot_ratio", &OverRow::dashDotRatio, 100},
    {"weight_percent", &OverRow::weightPercent, 100},
    {"letter_gap_dots", &OverRow::letterGapDots, 1000},
    {"word_gap_dots", &OverRow::wordGapDots, 1000},
    {"dot_spread_percent", &OverRow::dotSpread, 1000},
    {"dash_spread_percent", &OverRow::dashSpread, 1000},
    {"element_gap_spread_percent", &OverRow::elementGapSpread, 1000},
    {"letter_gap_spread_percent", &OverRow::letterGapSpread, 1000},
    {"word_gap_spread_percent", &OverRow::wordGapSpread, 1000},
};

// The over of one line, or why it is none.
std::string overOf(const std::vector<std::string>& f, const std::vector<std::string>& names, OverRow& r) {
    // Tested first because the places found in the names are then used on this line's fields.
    if (f.size() != names.size())
        return std::to_string(f.size()) + " fields where the first line names " +
               std::to_string(names.size());
    // Columns are found by name, so their order is free. A missing one reads as empty: a figure
    // becomes 0, while a missing date or session refuses the line.
    const auto at = [&](const char* name) {
        const std::size_t i =
            static_cast<std::size_t>(std::find(names.begin(), names.end(), name) - names.begin());
        return i < f.size() ? f[i] : std::string();
    };
    r.date = at("utc_date");
    r.time = at("utc_time");
    r.session = at("session");
    if (!isDate(r.date)) return "the date \"" + r.date.substr(0, 20) + "\" is no YYYY-MM-DD";
    if (!isSessionStart(r.session))
        return "the session \"" + r.session.substr(0, 20) + "\" is no YYYY-MM-DD hh:mm:ss";
    // A refusal part way leaves r half filled, so the caller must drop it when a reason comes
    // back.
    for (const Numeric& n : numerics) {
        const std::string text = at(n.name);
        if (!figure(text, n.highest, r.*n.field))
            return std::string(n.name) + " \"" + text.substr(0, 20) + "\" is no number from 0 to " +
                   std::to_string(static_cast<int>(n.highest));
    }
    for (const auto& [name, count] : {std::pair{"characters_read", &r.charactersRead},
                                      std::pair{"characters_unread", &r.charactersUnread}}) {
        const std::string text = at(name);
        double value = 0;
        // "12" and "12.0" pass, "12.5" does not. The upper limit also keeps the cast below within
        // range.
        if (!figure(text, mostCharacters, value) || value != std::floor(value))
            return std::string(name) + " \"" + text.substr(0, 20) + "\" is no whole number of characters";
        *count = static_cast<std::int64_t>(value);
    }
    r.unreadCodes = words(at("unread_codes"));
    return "";
}

}  // namespace

// Only the first few are kept with their reason, but each one is counted, so the total stays right
// however bad the input is.
void LeftOut::add(const std::string& file, std::int64_t line, const std::string& why) {
    if (first.size() < kept) first.push_back({file, line, why});
    ++count;
}

void Sum::add(double v) {
    // Zero stands for "not measured" and must not pull the mean down: 20, 0 and 22 give a total of
    // 42 over a count of 2.
    if (v <= 0) return;
    total += v;
    ++count;
}

// Adding totals and counts weighs each measured over alike: one at 10 and three that total 60 give
// 70 over 4, not the mean of two means.
void Sum::add(const Sum& other) {
    total += other.total;
    count += other.count;
}

// The over is counted even when some of its figures are 0, so overs may be larger than the count
// inside a Sum.
void GroupSums::add(const OverRow& r) {
    ++overs;
    wpm.add(r.wpm);
    cpm.add(r.cpm);
    ratio.add(r.dashDotRatio);
    weight.add(r.weightPercent);
    letterGap.add(r.letterGapDots);
    wordGap.add(r.wordGapDots);
    dotSpread.add(r.dotSpread);
    dashSpread.add(r.dashSpread);
    letterGapSpread.add(r.letterGapSpread);
    charactersRead += r.charactersRead;
    charactersUnread += r.charactersUnread;
}

void GroupSums::add(const GroupSums& other) {
    // The label is left alone, so the group added to keeps its own.
    overs += other.overs;
    for (auto field :
         {&GroupSums::wpm, &GroupSums::cpm, &GroupSums::ratio, &GroupSums::weight, &GroupSums::letterGap,
          &GroupSums::wordGap, &GroupSums::dotSpread, &GroupSums::dashSpread, &GroupSums::letterGapSpread})
        (this->*field).add(other.*field);
    charactersRead += other.charactersRead;
    charactersUnread += other.charactersUnread;
}

Means meansOf(const GroupSums& g) {
    Means m;
    m.label = g.label;
    m.overs = g.overs;
    m.wpm = g.wpm.mean();
    m.cpm = g.cpm.mean();
    m.dashDotRatio = g.ratio.mean();
    m.weightPercent = g.weight.mean();
    m.letterGapDots = g.letterGap.mean();
    m.wordGapDots = g.wordGap.mean();
    m.dotSpread = g.dotSpread.mean();
    m.dashSpread = g.dashSpread.mean();
    m.letterGapSpread = g.letterGapSpread.mean();
    m.charactersRead = g.charactersRead;
    m.charactersUnread = g.charactersUnread;
    // The share comes from the summed characters, so long overs weigh more than short ones: 190
    // read and 10 unread give 5 percent. With nothing keyed it is 0, which avoids a division by
    // zero.
    const std::int64_t keyed = g.charactersRead + g.charactersUnread;
    m.unreadPercent =
        keyed ? 100.0 * static_cast<double>(g.charactersUnread) / static_cast<double>(keyed) : 0;
    return m;
}

SendingHistory readSendingHistory(std::istream& in, const std::string& file, LeftOut& leftOut) {
    SendingHistory history;
    // Reading from the buffer leaves the stream's own end and error flags unchanged.
    std::streambuf& lines = *in.rdbuf();
    std::string line;
    std::string fault;
    // An empty stream has no line of names and gives an empty history.
    if (!nextLine(lines, line, fault)) return history;
    const std::vector<std::string> names = splitFields(line);
    Groups sessions(history.sessions);
    Groups days(history.days);
    for (std::int64_t number = 2; nextLine(lines, line, fault); ++number) {
        if (!fault.empty()) {
            leftOut.add(file, number, fault);
            continue;
        }
        OverRow r;
        if (const std::string why = overOf(splitFields(line), names, r); !why.empty()) {
            leftOut.add(file, number, why);
            continue;
        }
        // Nothing is added before this point, so a refused line leaves no trace in the sums. A
        // session that runs past midnight stays one session but counts in two days.
        ++history.overs;
        sessions.of(r.session).add(r);
        days.of(r.date).add(r);
        for (const std::string& code : r.unreadCodes) ++history.unreadCodes[code];
    }
    return history;
}

namespace {

// The ADI text as a stream of characters, its lines counted.
struct AdiText {
    std::streambuf& in;
    std::int64_t line = 1;
    // The line is advanced after its newline is taken, so each character has to be read through
    // here, those inside values included.
    int next() {
        const int c = in.sbumpc();
        if (c == '\n') ++line;
        return c;
    }
};

constexpr int endOfText = std::char_traits<char>::eof();

}  // namespace

PracticeLog readPracticeLog(std::istream& in, const std::string& file, LeftOut& leftOut) {
    static const char* const bands[] = {"80m", "40m", "20m", "15m", "10m"};
    PracticeLog log;
    // Entered beforehand, so that these bands keep this order and appear even without a contact.
    for (const char* band : bands) log.byBand.push_back({band, {}});
    // A log of another logger may name any band and mode: past a chart's worth, the rest are
    // counted as "other".
    std::set<std::string> modes;
    // Counts one contact. Missing fields go under "?". The set of modes is shared by all bands, so
    // one mode has the same name in each of them.
    const auto count = [&log, &modes](const std::string& bandField, const std::string& modeField) {
        std::string band = bandField.empty() ? "?" : bandField;
        auto b = std::find_if(log.byBand.begin(), log.byBand.end(),
                              [&](const auto& x) { return x.first == band; });
        if (b == log.byBand.end() && log.byBand.size() >= chartedBands) {
            band = "other";
            b = std::find_if(log.byBand.begin(), log.byBand.end(),
                             [&](const auto& x) { return x.first == band; });
        }
        if (b == log.byBand.end()) {
            log.byBand.push_back({band, {}});
            // push_back may move the list, so the old position is no longer valid and is taken
            // anew.
            b = log.byBand.end() - 1;
        }
        std::string mode = modeField.empty() ? "?" : upper(modeField);
        // A mode already known keeps its name after the limit is reached; only new ones become
        // "OTHER".
        if (!modes.contains(mode) && modes.size() >= chartedModes) mode = "OTHER";
        modes.insert(mode);
        ++b->second[mode];
        ++log.contacts;
    };
    AdiText text{*in.rdbuf()};
    std::map<std::string, std::string> fields;
    std::int64_t recordLine = 0;  // where the record being read began
    for (int c = text.next(); c != endOfText; c = text.next()) {
        if (c != '<') continue;
        const std::int64_t tagLine = text.line;
        std::string tag;
        for (c = text.next(); c != endOfText && c != '>' && tag.size() <= longestTag; c = text.next())
            tag += static_cast<char>(c);
        if (c != '>') continue;  // no tag: text between fields
        tag = upper(tag);
        // The end of the header drops its fields, so they cannot slip into the first record.
        // Clearing recordLine marks that no record is open.
        if (tag == "EOH" || tag == "EOR") {
            if (tag == "EOR") count(fields["BAND"], fields["MODE"]);
            fields.clear();
            recordLine = 0;
            continue;
        }
        const std::size_t colon = tag.find(':');
        if (colon == std::string::npos) continue;
        // A field tag is NAME:LENGTH with an optional type behind it: in "QSO_DATE:8:D" the digits
        // lie between the two colons and give "8".
        const std::size_t typeColon = tag.find(':', colon + 1);
        const std::string digits =
            tag.substr(colon + 1, typeColon == std::string::npos ? std::string::npos : typeColon - colon - 1);
        std::size_t length = 0;
        const auto [stop, error] = std::from_chars(digits.data(), digits.data() + digits.size(), length);
        // The whole text must be digits, at most nine, so "3x" and "-3" are refused. Only this
        // field is skipped; the search goes on at the next "<" and the record may still be
        // counted.
        if (digits.empty() || digits.size() > 9 || error != std::errc() ||
            stop != digits.data() + digits.size()) {
            leftOut.add(file, tagLine, "the length of <" + tag.substr(0, 30) + "> is no plain number");
            continue;
        }
        if (recordLine == 0) recordLine = tagLine;
        std::string value;
        std::size_t got = 0;
        // Takes exactly the stated number of characters, so a "<" inside a value does not start a
        // tag. The length is tested before reading, which leaves the character after the value
        // untouched.
        for (; got < length && (c = text.next()) != endOfText; ++got)
            if (value.size() < longestValue) value += static_cast<char>(c);
        // The stream ended inside a value. recordLine is set by now, so the record is reported
        // below.
        if (got < length) break;
        fields[tag.substr(0, colon)] = value;
    }
    // Fields were read but no EOR followed, so the record is noted and not counted.
    if (recordLine != 0) leftOut.add(file, recordLine, "a record cut short");
    return log;
}

std::vector<std::pair<std::string, std::int64_t>> mostOftenUnread(const SendingHistory& history,
                                                                  std::size_t count) {
    std::vector<std::pair<std::string, std::int64_t>> out(history.unreadCodes.begin(),
                                                          history.unreadCodes.end());
    // Codes with equal counts keep the order in which history.unreadCodes yields them. The list is
    // cut only after sorting, so the most frequent ones remain.
    std::stable_sort(out.begin(), out.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    if (out.size() > count) out.resize(count);
    return out;
}
