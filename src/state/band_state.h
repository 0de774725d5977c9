// State of the band subsystem, part of CoreState: the country list and the month's
// propagation table, both filled once at start-up, and the pile-up's "no more callers" flag.
#pragma once

#include <array>
#include <string>

#include "state/bands.h"
#include "state/conditions_state.h"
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

struct BandState {
    std::array<CountryRecord, countryRecordCapacity + 1> countries{};
    // Records before the "OWARI" terminator, which stays at countryCount + 1.
    int countryCount = 0;
    // The last record with prefix "JA"; it and the eleven after it are the home country.
    int homeCountryIndex = 0;
    // [region 0..18][band index 0..5][JST hour 0..24]; only 1..18, 1..5, 0..23 are filled.
    std::array<std::array<std::array<int, 25>, bandCount + 1>, propagationRegionCount + 1> propagationOpen{};
    // Set from the pile-up's "CL" to the next station draw.
    bool noMoreCallers = false;
    BandConditionsState conditions;
    StationTable stationTable;  // read only when the stations are lively
};
