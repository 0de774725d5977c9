/*
 * Loads the country table from country.dat and answers questions about its records, including a
 * random call sign for one of them. Loading works in two stages: a record is first read raw, then
 * tested for the terminator, and only a real country has its numbers checked and stored. Any fault
 * in the data ends the program with a message that names the file and, where it can, the record.
 * Records count from 1, which leaves index 0 free to mean "none". The lookups at the end share one
 * bounds-checked access, so an index outside the table yields a blank record.
 */
#include "state/country_list.h"

#include <cmath>
#include <cstdio>
#include <optional>

#include "platform/files.h"
#include "platform/run.h"
#include "state/core_state.h"
#include "state/data_file.h"

namespace {

const char* const countryFile = "country.dat";
// Compared with the prefix field, not with a whole line, so the terminating record must carry all
// the other fields too: readRecord has read them by the time the prefix is tested.
const char* const terminatorPrefix = "OWARI";

// The terminator also takes a record, so this many countries fill the table.
constexpr int maxCountries = countryRecordCapacity - 1;

// Never returns, and callers build on that: fieldInRange dereferences its optional right after the
// call that handles an empty one. The message quotes the prefix from r, so that must be filled in
// before any check runs.
[[noreturn]] void fault(int index, const CountryRecord& r, const std::string& what) {
    platform::fatal(platform::systemPath(countryFile) + ": record " + std::to_string(index) + " (prefix \"" +
                    r.countryPrefix + "\"): " + what);
}

// Formats the double directly because the value may be one that was just refused as too large for
// an int. A very long number is cut to the buffer's 31 characters.
std::string wholeText(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.0f", value);
    return text;
}

// A numeric field rounded to a whole number, which must lie in low..high.
int fieldInRange(int index, const CountryRecord& r, const char* field, std::optional<double> value, int low,
                 int high) {
    // An empty optional means the item was read but is no number.
    if (!value) fault(index, r, std::string(field) + " is not a number");
    // Rounds before the range test, so with a low limit of 1 a value of 0.6 becomes 1 and passes,
    // while 0.4 becomes 0 and is refused. In the default rounding mode halves go to the even
    // neighbour: 2.5 gives 2.
    const double whole = std::nearbyint(*value);
    // Written as a negated "inside" test so that NaN, which fails both comparisons, is refused as
    // well. It must stay ahead of the cast below, which is undefined for a double that does not
    // fit an int.
    if (!(whole >= low && whole <= high))
        fault(index, r,
              std::string(field) + " " + wholeText(whole) + " is outside " + std::to_string(low) + ".." +
                  std::to_string(high));
    return static_cast<int>(whole);
}

// A record as read, before its numbers are judged. They stay optional here because the terminator
// goes through the same reading and need not hold usable ones; until checkedRecord runs, only the
// text members of fields are filled.
struct RawRecord {
    std::optional<double> number;
    CountryRecord fields;
    std::optional<double> cqZone;
    std::optional<double> ituZone;
    std::optional<double> region;
};

// Needs the file opened by loadCountryList. The items are taken one after another, so the
// statements must keep the file's order: number, prefix, difficulty, CQ zone, ITU zone, region,
// name.
RawRecord readRecord(int index) {
    const std::string at = "record " + std::to_string(index);
    // Tested before the first item, so that a list without its terminator is reported as such and
    // not as a missing country number. The last record read in full is index - 1.
    if (platform::atEndOfFile())
        platform::fatal(platform::systemPath(countryFile) + ": the \"" + terminatorPrefix +
                        "\" record is missing: the file ends after record " + std::to_string(index - 1));
    RawRecord raw{};
    raw.number = readDataNumberItem(countryFile, at + ", country number");
    raw.fields.countryPrefix = readDataText(countryFile, at + ", prefix");
    // From here on the prefix is known, so the labels passed to the readers carry it, as in:
    // record 12 (prefix "JA"), CQ zone.
    const std::string named = at + " (prefix \"" + raw.fields.countryPrefix + "\"), ";
    raw.fields.countryDifficulty = readDataText(countryFile, named + "difficulty");
    raw.cqZone = readDataNumberItem(countryFile, named + "CQ zone");
    raw.ituZone = readDataNumberItem(countryFile, named + "ITU zone");
    raw.region = readDataNumberItem(countryFile, named + "region");
    raw.fields.countryName = readDataText(countryFile, named + "name");
    return raw;
}

// Turns a raw record into one fit for the table, or ends the program at the first bad number.
CountryRecord checkedRecord(int index, RawRecord raw) {
    // Moved first because fault quotes the prefix from r. Only the fields member is emptied; the
    // optional numbers in raw stay usable below.
    CountryRecord r = std::move(raw.fields);
    r.countryNumber = fieldInRange(index, r, "country number", raw.number, 1, countryNumberCount);
    r.countryCqZone = fieldInRange(index, r, "CQ zone", raw.cqZone, 1, cqZoneCount);
    r.countryItuZone = fieldInRange(index, r, "ITU zone", raw.ituZone, 1, ituZoneCount);
    r.countryRegion = fieldInRange(index, r, "region", raw.region, 1, propagationRegionCount);
    return r;
}

// Makes sure that the home country's block, homeRecordCount records starting at "JA", is there in
// full and carries the home number throughout.
void checkHomeRecords(const GameData& data) {
    const std::string file = platform::systemPath(countryFile);
    // 0 is the value loadCountryList sets before reading, and no record has that index.
    if (data.homeCountryIndex == 0) platform::fatal(file + ": no record with prefix \"JA\"");
    // Both ends count: a block of 3 from record 10 would end at 12.
    const int last = data.homeCountryIndex + homeRecordCount - 1;
    // Comes before the loop so that a block which is too short gets its own message; otherwise the
    // loop would reach the terminator's slot, whose number was never filled in from the file.
    if (last > data.countryCount)
        platform::fatal(file + ": the home country needs " + std::to_string(homeRecordCount) +
                        " records from \"JA\" (record " + std::to_string(data.homeCountryIndex) +
                        "), the list ends at record " + std::to_string(data.countryCount));
    for (int i = data.homeCountryIndex; i <= last; ++i)
        if (data.countries[i].countryNumber != homeCountryNumber)
            fault(i, data.countries[i],
                  "a home-country record needs country number " + std::to_string(homeCountryNumber) +
                      ", not " + std::to_string(data.countries[i].countryNumber));
}

// Returns a reference in every case, so the blank stand-by record is static and outlives the call.
// An index within the bounds but past the last country is not caught here: it gives the
// terminator's slot or an empty one.
const CountryRecord& record(const CoreState& s, int index) {
    static const CountryRecord none;
    return index >= 0 && index <= countryRecordCapacity ? s.data->countries[index] : none;
}

// Gives count consecutive characters from first, for a random value from 0 up to but not including
// 1: 25 from 'A' spans A..Y, and 9 from '1' spans 1..9. The cast drops the fraction, so the upper
// end is first + count - 1.
char drawnCharacter(int count, int first) {
    return static_cast<char>(static_cast<int>(platform::random() * count + first));
}

}  // namespace

// Replaces whatever the table held before. It returns only with a complete list; every failed
// check ends the program.
void loadCountryList(GameData& data) {
    openDataFile(countryFile);
    // Clearing both the table and the home index keeps records of an earlier, longer list from
    // surviving behind the new one.
    data.countries = {};
    data.homeCountryIndex = 0;
    for (int i = 1;; ++i) {
        RawRecord raw = readRecord(i);
        // Has to precede the capacity and range checks: the terminator may stand in slot
        // maxCountries + 1, and its numbers may be unusable.
        if (raw.fields.countryPrefix == terminatorPrefix) {
            // Its numbers are never used: nothing is counted or drawn for the terminator.
            data.countries[i] = std::move(raw.fields);
            // The terminator is stored but not counted: if it is record 301, countryCount is 300.
            data.countryCount = i - 1;
            break;
        }
        // Refuses the record before it is stored, which keeps the index within the table and ends
        // the otherwise unbounded loop.
        if (i > maxCountries)
            fault(i, raw.fields,
                  "more than " + std::to_string(maxCountries) +
                      " countries, or the \"OWARI\" record is missing");
        data.countries[i] = checkedRecord(i, std::move(raw));
        // Should several records have this prefix, the last one sets the index.
        if (data.countries[i].countryPrefix == "JA") data.homeCountryIndex = i;
    }
    closeDataFile();
    // Runs after the loop because it needs the final countryCount as well as the home index.
    checkHomeRecords(data);
}

// Draws a new call on each use; the same index gives different ones. How much is drawn into the
// result depends on the prefix's length: "JA" with digit 1 and suffix ABC becomes JA1ABC, while a
// prefix of five or six characters is already the whole call.
std::string buildCallSign(const CoreState& s, int index) {
    const CountryRecord& r = record(s, index);

    // k runs from 0 to 4 and only the value 2 matters: it selects a two-letter suffix, about one
    // call in five.
    int k = static_cast<int>(platform::random() * 5);
    // Home records other than "JA" itself always get three letters; any value but 2 would do.
    if (r.countryNumber == homeCountryNumber && r.countryPrefix != "JA") k = 3;

    const std::size_t letters = k == 2 ? 2 : 3;
    std::string suffix;
    // A refused pair loses only its second letter, so "QS" goes back to "Q" and the loop draws
    // again. The pair is complete only at length two, so the finished three-letter suffix never
    // matches the test.
    while (suffix.size() < letters) {
        suffix += drawnCharacter(25, 'A');
        // Three-letter suffixes never begin with the Q-code groups QR, QS and QT.
        if (letters == 3 && (suffix == "QR" || suffix == "QS" || suffix == "QT")) suffix.pop_back();
    }
    // Drawn even when the prefix leaves no room for it. Moving or skipping a draw would change
    // which calls a given random sequence produces.
    const char digit = drawnCharacter(9, '1');

    const std::string& prefix = r.countryPrefix;
    // Prefixes of three or four characters get no digit added. With four, the suffix is cut to two
    // letters, so the call has six characters, as with three plus a full suffix. An empty prefix,
    // such as a blank record's, or one longer than six gives an empty call.
    switch (prefix.size()) {
    case 1:
    case 2: return prefix + digit + suffix;
    case 3: return prefix + suffix;
    case 4: return prefix + suffix.substr(0, 2);
    case 5:
    case 6: return prefix;
    default: return "";
    }
}

int countryNumber(const CoreState& s, int index) { return record(s, index).countryNumber; }
// The text lookups return references into the table or the static blank record, without copying.
// Reloading the table they point into changes or invalidates the text, so keep a copy if it must
// last.
const std::string& countryPrefix(const CoreState& s, int index) { return record(s, index).countryPrefix; }
const std::string& countryDifficulty(const CoreState& s, int index) {
    return record(s, index).countryDifficulty;
}
// For records 1..countryCount the zones and the region lie in 1 up to their respective counts,
// because checkedRecord lets nothing else through. Blank slots and the terminator have no such
// guarantee, so check the index before using the result as a table position.
int countryCqZone(const CoreState& s, int index) { return record(s, index).countryCqZone; }
int countryItuZone(const CoreState& s, int index) { return record(s, index).countryItuZone; }
int countryRegion(const CoreState& s, int index) { return record(s, index).countryRegion; }
const std::string& countryName(const CoreState& s, int index) { return record(s, index).countryName; }
