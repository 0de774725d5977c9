// The game's constant data: the tables start-up builds or reads from the data directory, which
// nothing changes once they stand. Start-up owns the one object and points the state at it;
// everything else reads it through CoreState::data.
#pragma once

#include <array>
#include <map>
#include <string>

#include "state/bands.h"
#include "state/station_table.h"

inline constexpr int countryRecordCapacity = 400;  // record indices 1..400; 0 = no country
inline constexpr int propagationRegionCount = 18;

struct CountryRecord {
    int countryNumber = 0;
    std::string countryPrefix;
    std::string countryDifficulty;
    int countryCqZone = 0;
    int countryItuZone = 0;
    int countryRegion = 0;
    std::string countryName;
};

struct GameData {
    // The Morse tables (morse/tables.h): elements of each one-byte character code, slots 1..6
    // holding 1 (dot), 3 (dash) or 0; the decode tree in heap order (dot 2i+1, dash 2i+2), its
    // Japanese part from 101.
    std::array<std::array<int, 7>, 301> elementTable{};
    std::array<std::string, 401> decodeListHalf;
    std::array<std::string, 401> decodeListFull;
    int maxDecodeIndex = 0;

    // The wabun contact texts of wabun.dat: records 1..100, texts 1..4.
    std::array<std::array<std::string, 5>, 101> wabunTexts;
    int wabunTextCount = 0;

    // The country list of country.dat (state/country_list.h).
    std::array<CountryRecord, countryRecordCapacity + 1> countries{};
    // Records before the "OWARI" terminator, which stays at countryCount + 1.
    int countryCount = 0;
    // The last record with prefix "JA"; it and the eleven after it are the home country.
    int homeCountryIndex = 0;

    // The month's propagation table (band/propagation.h): [region 0..18][band index 0..5][JST
    // hour 0..24]; only 1..18, 1..5, 0..23 are filled.
    std::array<std::array<std::array<int, 25>, bandCount + 1>, propagationRegionCount + 1> propagationOpen{};

    // The lively stations' table, read only when the stations are lively.
    StationTable stationTable;

    // The ADIF entity codes by country-list prefix (logbook/adif_log.h).
    std::map<std::string, int> dxccCodes;
};

// The data of a state that start-up has not pointed anywhere yet: every table empty.
const GameData& noGameData();
