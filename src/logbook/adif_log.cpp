// ADI records are "<NAME:LENGTH>VALUE" fields ended by "<EOR>"; a header before "<EOH>"
// names the program. ADI values are ASCII only, so a name or town the station gave in kana
// is left out rather than written in a form no logger reads.
#include "logbook/adif_log.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <map>
#include <regex>
#include <sstream>

#include "logbook/disk_error.h"
#include "logbook/record_name.h"
#include "logbook/utc_time.h"
#include "platform/files.h"
#include "platform/run.h"
#include "platform/sound.h"
#include "platform/text.h"
#include "screen/texts.h"
#include "state/bands.h"
#include "state/core_state.h"
#include "state/country_list.h"
#include "state/data_file.h"

namespace {

constexpr const char* dxccCodesFile = "dxcc.dat";
// The error code diskErrorReason words as "not its kind"; logContact treats it apart from other
// failures.
constexpr int notALog = 54;
constexpr int highestEntityCode = 999;
constexpr const char* adifVersion = "3.1.4";
constexpr const char* practiceComment = "VELK practice contact with a simulated station, not a real QSO";

// Control characters fail along with bytes above 126, so a value holding a line break loses its
// field. An empty text passes, which is why field tests for that separately.
bool isAscii(const std::string& text) {
    for (unsigned char c : text)
        if (c < 32 || c > 126) return false;
    return true;
}

// The length counts bytes, which equal characters because only ASCII gets this far. MODE with "CW"
// gives "<MODE:2>CW "; the closing space lies outside the counted length and only parts the
// fields.
std::string field(const std::string& name, const std::string& value) {
    if (value.empty() || !isAscii(value)) return "";
    return "<" + name + ":" + std::to_string(value.size()) + ">" + value + " ";
}

// Zero or less becomes "", which field then drops, so a DXCC code of 0 leaves no tag at all.
std::string number(int value) { return value > 0 ? std::to_string(value) : ""; }

std::tm utcFields(std::time_t seconds) {
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    return utc;
}

std::string formatted(const char* format, int a, int b, int c) {
    char text[32];
    std::snprintf(text, sizeof text, format, a, b, c);
    return text;
}

// The entity code of a country-list prefix; 0 (DXCC left out) for a prefix without one.
int dxccCode(const CoreState& s, const std::string& prefix) {
    const auto found = s.data->dxccCodes.find(prefix);
    return found == s.data->dxccCodes.end() ? 0 : found->second;
}

// It opens with plain text because an ADI file whose first character is "<" counts as having no
// header.
std::string header() {
    std::ostringstream h;
    h << "VELK practice log: contacts with simulated stations, for training only\r\n"
      << field("ADIF_VER", adifVersion) << field("PROGRAMID", adifProgramId)
      << field("PROGRAMVERSION", gameVersionText) << "\r\n<EOH>\r\n";
    return h.str();
}

// std::tm counts years from 1900 and months from 0: a tm_year of 124, tm_mon of 2 and tm_mday of 7
// give 20240307.
std::string dateField(const char* name, const std::tm& utc) {
    return field(name, formatted("%04d%02d%02d", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday));
}

std::string timeField(const char* name, const std::tm& utc) {
    return field(name, formatted("%02d%02d%02d", utc.tm_hour, utc.tm_min, utc.tm_sec));
}

// Takes the band, dial, operator's report and start time from the state as they are now, so it has
// to run before logContact clears the last two. Fields without a value vanish from the record
// instead of standing empty.
std::string record(CoreState& s, const LoggedContact& c) {
    const std::tm off = utcNow(s);
    // A negative contactStartUtc means no start was noted; the contact then begins and ends at the
    // same moment.
    const std::tm on = s.contactStartUtc >= 0 ? utcFields(static_cast<std::time_t>(s.contactStartUtc)) : off;
    // The clamp keeps the lookup within 1..bandCount; an index of 0 is logged as band 1.
    const BandFacts& band = bandOf(std::clamp(s.bandIndex, 1, bandCount));
    std::ostringstream r;
    r << field("CALL", c.call) << dateField("QSO_DATE", on) << timeField("TIME_ON", on)
      << dateField("QSO_DATE_OFF", off) << timeField("TIME_OFF", off) << field("BAND", band.adifBand)
      << field("FREQ", dialFrequencyMhz(band, s.dialAngle)) << field("MODE", "CW")
      << field("RST_RCVD", c.report) << field("RST_SENT", s.operatorReport) << field("NAME", c.name)
      << field("QTH", c.qth) << field("COUNTRY", countryName(s, c.country))
      << field("CQZ", number(countryCqZone(s, c.country)))
      << field("ITUZ", number(countryItuZone(s, c.country)))
      << field("DXCC", number(dxccCode(s, countryPrefix(s, c.country))))
      << field("STATION_CALLSIGN", platform::upperCase(s.operatorCall)) << field("COMMENT", practiceComment)
      << "<EOR>\r\n";
    return r.str();
}

void showLogMessage(CoreState& s, const std::string& message) {
    s.screen->showTextAreaMessage(s, message);
    platform::readOut(message);
}

}  // namespace

std::optional<std::string> adifLogName(const CoreState& s) { return besideRecordFileName(s, ".adi"); }

void logContact(CoreState& s, const LoggedContact& contact) {
    const std::optional<std::string> name = adifLogName(s);
    if (!name || s.practiceLogRefused) return;
    // Built ahead of the append because it reads operatorReport and contactStartUtc, both reset
    // below.
    const std::string bytes = record(s, contact);
    int failure = 0;
    bool appended = false;
    {
        // The handler only notes the code and lets the run go on, so the outcome is judged after
        // the block. `failure` is declared outside it to outlive the handler.
        const platform::ScopedErrorHandler noteFailure([&failure](int code) {
            failure = code;
            return platform::Resume::next;
        });
        appended = platform::appendRecord(*name, header(), bytes, {"<EOH>", "<EOR>"});
    }
    // Cleared whether or not the append worked, so that the next contact can't inherit this one's
    // report or start time.
    s.operatorReport.clear();
    s.givenQth.clear();
    s.contactStartUtc = -1;
    // A file of the player's own under the log's name is left alone, and said so once.
    if (failure == notALog) {
        // This flag makes later calls return early. Other failures don't set it, so the next
        // contact tries the file again.
        s.practiceLogRefused = true;
        showLogMessage(s, text(Text::logNotAdif, {platform::spelledPath(*name)}));
    } else if (!appended) {
        showLogMessage(s,
                       text(Text::logNotWritten, {platform::spelledPath(*name), diskErrorReason(failure)}));
    }
}

void loadDxccCodes(GameData& data) {
    openDataFile(dxccCodesFile);
    data.dxccCodes.clear();
    // Remembers where each prefix first stood, only to name that line when a later one contradicts
    // it.
    std::map<std::string, int> lineOf;
    const auto refuse = [](const std::string& field, const std::string& why) {
        platform::fatal(platform::systemPath(dxccCodesFile) + ": " + field + ": " + why);
    };
    for (int line = 1; !platform::atEndOfFile(); ++line) {
        const std::string where = "line " + std::to_string(line);
        const std::string prefix = readDataText(dxccCodesFile, where + ", prefix");
        const std::string field = where + " (prefix \"" + prefix + "\"), entity code";
        const double code = readDataNumber(dxccCodesFile, field);
        // Checked while still a double, before the casts below: 0, 1000 and 12.5 are refused, and
        // so is NaN, which never equals its own floor.
        if (code != std::floor(code) || code < 1 || code > highestEntityCode) {
            std::ostringstream message;
            message << platform::systemPath(dxccCodesFile) << ": " << field << ": " << code
                    << " is not a whole number from 1 to " << highestEntityCode;
            platform::fatal(message.str());
        }
        if (!platform::itemEndedLine()) refuse(field, "more on the line than a prefix and its entity code");
        // try_emplace leaves an existing entry untouched, so known->second is the earlier code
        // when the prefix is a repeat. Codes 12 and 12 for one prefix pass; 12 and then 13 end the
        // program.
        const auto [known, fresh] = data.dxccCodes.try_emplace(prefix, static_cast<int>(code));
        // The same code again is harmless; another would silently win.
        if (!fresh && known->second != static_cast<int>(code))
            refuse(field, std::to_string(static_cast<int>(code)) + " where line " +
                              std::to_string(lineOf[prefix]) + " gave the prefix " +
                              std::to_string(known->second));
        lineOf.try_emplace(prefix, line);
    }
    closeDataFile();
}

void noteContactStart(CoreState& s) {
    std::tm now = utcNow(s);
    // timegm reads the fields as UTC and so undoes what gmtime_r does in utcFields; mktime would
    // shift the start by the local time zone.
    s.contactStartUtc = timegm(&now);
}

// Takes the first group of three that stands alone between spaces or the ends of the text: 1 to 5,
// then twice 1 to 9 or N. "UR 5NN 579" keeps 599. An over without a report leaves the earlier one
// in place, so a report given once lasts until logContact clears it.
void noteOperatorReport(CoreState& s) {
    static const std::regex report(R"((^| )([1-5][1-9N][1-9N])( |$))");
    std::smatch m;
    if (!std::regex_search(s.operatorText, m, report)) return;
    s.operatorReport = m[2];
    // The cut number N is a 9 of the report.
    for (char& c : s.operatorReport)
        if (c == 'N') c = '9';
}
