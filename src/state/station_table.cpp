/*
 * Fills the station table from a stream of records, each opened by an item that tells its kind,
 * until "END". Every kind has its own fixed run of items, so the reads must keep the file's order.
 * Country records of different kinds meet in one map entry by number, whichever comes first.
 */
#include "state/station_table.h"

#include "platform/files.h"
#include "platform/run.h"
#include "state/data_file.h"
#include "state/game_data.h"

namespace {

const char* const stationFile = "stations.dat";

// Takes exactly one character, such as "3" or "*"; an empty or longer text ends the start-up.
char areaOf(const std::string& text, const std::string& where) {
    if (text.size() != 1)
        platform::fatal(platform::systemPath(stationFile) + ": " + where + ": a bad call area");
    return text[0];
}

}  // namespace

void loadStationTable(GameData& data) {
    StationTable& table = data.stationTable;
    // Towns and names are appended below, so a second load without this would double them.
    table = {};
    openDataFile(stationFile);
    // Counts records, "#" ones included, for the fault messages.
    for (int line = 1;; ++line) {
        const std::string where = "line " + std::to_string(line);
        const std::string kind = readDataText(stationFile, where);
        if (kind == "END") break;
        if (kind == "#") {
            // The remark is read and dropped; left unread, it would be taken for the next record's
            // kind.
            readDataText(stationFile, where);
        } else if (kind == "E") {
            const int number = static_cast<int>(readDataNumber(stationFile, where + ", country"));
            // Creates the entry if it is new; towns and call areas already read for the country
            // stay.
            StationCountry& country = table.countries[number];
            country.utcHours = readDataNumber(stationFile, where + ", UTC offset");
            country.nameGroup = readDataText(stationFile, where + ", names");
        } else if (kind == "A") {
            const int number = static_cast<int>(readDataNumber(stationFile, where + ", country"));
            const int digit = static_cast<int>(readDataNumber(stationFile, where + ", call area"));
            StationCountry& country = table.countries[number];
            // The last digit becomes the map's character key: 7 gives '7', and 10 gives '0'.
            const char area = static_cast<char>('0' + digit % 10);
            country.areaUtcHours[area] = readDataNumber(stationFile, where + ", UTC offset");
            country.areaNameGroups[area] = readDataText(stationFile, where + ", names");
        } else if (kind == "N") {
            const std::string group = readDataText(stationFile, where + ", names");
            // A repeated group adds to its list, and a repeated name is kept twice.
            table.names[group].push_back(readDataText(stationFile, where + ", name"));
        } else if (kind == "T") {
            const int number = static_cast<int>(readDataNumber(stationFile, where + ", country"));
            StationTown town;
            town.area = areaOf(readDataText(stationFile, where + ", call area"), where);
            town.weight = readDataNumber(stationFile, where + ", weight");
            town.name = readDataText(stationFile, where + ", town");
            table.countries[number].towns.push_back(std::move(town));
        } else {
            // The length of an unknown record cannot be told, so reading on would lose the place.
            platform::fatal(platform::systemPath(stationFile) + ": " + where + ": unknown record \"" + kind +
                            "\"");
        }
    }
    closeDataFile();
}
