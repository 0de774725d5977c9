// The lively stations' operators: each call heard gets one record at its first contact, drawn
// from the call itself, and keeps it while it is on the band, so a station worked again is the
// same ham. The name and town fit the station's country (and call area), the hour is its own.
#pragma once

#include <string>

#include "state/station.h"

struct CoreState;

// The record of `call` in country record `country`, made at the first asking.
StationOperator& stationOperator(CoreState& s, const std::string& call, int country);

// The call area of a call: its first digit after the first character ('*' when it has none).
char callArea(const std::string& call);

// The station's own time of day in minutes, 0..1439, and its hour, 0..23: the game's clock as
// UTC and the offset of its country or call area.
int stationLocalMinutes(const CoreState& s, const std::string& call, int country);
int stationLocalHour(const CoreState& s, const std::string& call, int country);

// One line of weather and the station's time in the words operators use ("WX HR SUNNY ES
// WARM TIME HR 1415"); a clear sky is not sunny at night.
std::string operatorWeather(const StationOperator& op, int localMinutes);
