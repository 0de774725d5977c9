// The lively stations' table, "stations.dat": per country its operators' first names, its towns
// (by call area where the prefix tells it) and its clock's offset from UTC. Read at start-up
// when the stations are lively; the seed stations never look at it.
#pragma once

#include <map>
#include <string>
#include <vector>

struct GameData;

struct StationTown {
    char area = '*';    // the call area's digit, '*' for anywhere in the country
    double weight = 0;  // [inhabitants]
    std::string name;
};

struct StationCountry {
    double utcHours = 0;                         // [hours] the country's clock ahead of UTC
    std::map<char, double> areaUtcHours;         // call areas with a clock of their own
    std::map<char, std::string> areaNameGroups;  // and their first names
    std::string nameGroup;                       // its first names, in StationTable::names
    std::vector<StationTown> towns;
};

struct StationTable {
    std::map<int, StationCountry> countries;  // by country number
    std::map<std::string, std::vector<std::string>> names;
};

// Reads "stations.dat". A fault ends the start-up with a message naming the file and the place.
void loadStationTable(GameData& data);
