/*
 * Makes up a ham's personal details from nothing but his call and country, and keeps them in
 * s.stationOperators. A generator seeded from the call picks name and town out of the station
 * table and gear, power, licence years and weather out of the lists here. The clock functions draw
 * nothing: they add the offset of the call area, or else of the country, to UTC. operatorWeather
 * joins the stored weather index with such a time.
 */
#include "band/operators.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>

#include "logbook/utc_time.h"
#include "platform/text.h"
#include "state/core_state.h"
#include "state/country_list.h"

namespace {

const std::array<const char*, 10> rigs = {"IC7300", "FT991A", "TS590", "K3",    "FTDX10",
                                          "IC7610", "KX3",    "FT710", "IC705", "TS890"};
const std::array<const char*, 8> antennas = {"DIPOLE", "3 EL YAGI", "VERTICAL", "EFHW",
                                             "INV V",  "HEXBEAM",   "LOOP",     "2 EL QUAD"};
// "100W" stands twice, so it comes up in two of five draws.
const std::array<const char*, 5> powers = {"100W", "100W", "5W", "500W", "50W"};
const std::array<const char*, 6> weathers = {"SUNNY", "CLOUDY", "RAIN", "SNOW", "FOGGY", "WINDY"};
// Read with the same index as weathers, so both lists must keep the same length.
const std::array<const char*, 6> temperatures = {"WARM", "COLD", "MILD", "HOT", "COOL", "COLD"};

// The same call always gives the same operator: FNV-1a of the call seeds its draws.
std::mt19937_64 generatorOf(const std::string& call) {
    std::uint64_t hash = 14695981039346656037ULL;
    // The unsigned char keeps bytes above 127 from being sign-extended into the hash; the product
    // wraps modulo 2^64, as FNV needs.
    for (const unsigned char c : call) hash = (hash ^ c) * 1099511628211ULL;
    return std::mt19937_64(hash);
}

template <class List>
std::string pick(std::mt19937_64& g, const List& list) {
    // Both bounds are inclusive, and an empty list would make size() - 1 wrap, so callers pass
    // only filled lists.
    return list[std::uniform_int_distribution<std::size_t>(0, list.size() - 1)(g)];
}

std::string drawnTown(const CoreState& s, std::mt19937_64& g, const std::string& call, int country) {
    const auto found = s.data->stationTable.countries.find(countryNumber(s, country));
    if (found != s.data->stationTable.countries.end()) {
        const char area = callArea(call);
        std::vector<const StationTown*> towns;
        for (const StationTown& t : found->second.towns)
            if (t.area == area) towns.push_back(&t);
        // No town in the call's area: the whole country's towns take part instead.
        if (towns.empty())
            for (const StationTown& t : found->second.towns) towns.push_back(&t);
        double total = 0;
        for (const StationTown* t : towns) total += t->weight;
        if (total > 0) {
            // A weighted draw: with weights 5, 3 and 2 and r = 6, the first town leaves r = 1,
            // which is below 3, so the second is taken.
            double r = std::uniform_real_distribution<double>(0, total)(g);
            for (const StationTown* t : towns) {
                if (r < t->weight) return t->name;
                r -= t->weight;
            }
            // Reached only when rounding leaves r just past the last weight.
            return towns.back()->name;
        }
    }
    // For a country missing from the table, or one whose towns have no weight in total.
    return platform::upperCase(countryName(s, country));
}

std::string drawnName(const CoreState& s, std::mt19937_64& g, const std::string& call, int country) {
    const auto found = s.data->stationTable.countries.find(countryNumber(s, country));
    if (found == s.data->stationTable.countries.end()) return "OP";
    // An area with its own name group goes before the country's group.
    const auto area = found->second.areaNameGroups.find(callArea(call));
    const std::string& group =
        area != found->second.areaNameGroups.end() ? area->second : found->second.nameGroup;
    const auto names = s.data->stationTable.names.find(group);
    if (names == s.data->stationTable.names.end() || names->second.empty()) return "OP";
    return pick(g, names->second);
}

}  // namespace

char callArea(const std::string& call) {
    // Starting at the second character skips a leading prefix digit: "7K1ABC" gives '1', not '7'.
    for (std::size_t i = 1; i < call.size(); ++i)
        if (call[i] >= '0' && call[i] <= '9') return call[i];
    return '*';
}

StationOperator& stationOperator(CoreState& s, const std::string& call, int country) {
    const auto found = s.stationOperators.find(call);
    // A known call returns its stored record, whatever country is passed this time.
    if (found != s.stationOperators.end()) return found->second;
    std::mt19937_64 g = generatorOf(call);
    StationOperator op;
    // The fields share one generator, so moving, adding or dropping a draw changes the ones after
    // it for the same call.
    op.name = drawnName(s, g, call, country);
    op.town = drawnTown(s, g, call, country);
    op.rig = pick(g, rigs);
    op.antenna = pick(g, antennas);
    op.power = pick(g, powers);
    op.licenceYears = std::uniform_int_distribution<int>(2, 55)(g);
    op.weather = std::uniform_int_distribution<int>(0, static_cast<int>(weathers.size()) - 1)(g);
    return s.stationOperators.emplace(call, std::move(op)).first->second;
}

int stationLocalMinutes(const CoreState& s, const std::string& call, int country) {
    double offset = 9;  // a country the table does not know keeps the home clock
    const auto found = s.data->stationTable.countries.find(countryNumber(s, country));
    if (found != s.data->stationTable.countries.end()) {
        const auto area = found->second.areaUtcHours.find(callArea(call));
        offset = area != found->second.areaUtcHours.end() ? area->second : found->second.utcHours;
    }
    const std::tm utc = utcNow(s);
    constexpr int day = 24 * 60;
    const int minutes = utc.tm_hour * 60 + utc.tm_min + static_cast<int>(std::lround(offset * 60));
    // The second modulo lifts negative times: 02:00 UTC at -5 hours is -180 minutes, which becomes
    // 1260, or 21:00.
    return ((minutes % day) + day) % day;
}

int stationLocalHour(const CoreState& s, const std::string& call, int country) {
    return stationLocalMinutes(s, call, country) / 60;
}

std::string operatorWeather(const StationOperator& op, int localMinutes) {
    const auto i = static_cast<std::size_t>(op.weather);
    const int hour = localMinutes / 60;
    const bool night = hour < 6 || hour >= 19;
    // Index 0 is SUNNY; at 1155 minutes (19:15) it reads "WX HR CLEAR ES WARM TIME HR 1915".
    const std::string sky = night && i == 0 ? "CLEAR" : weathers[i];
    char time[24];  // room for any int, though the minutes of a day need four digits
    std::snprintf(time, sizeof time, "%02d%02d", hour, localMinutes % 60);
    return "WX HR " + sky + " ES " + temperatures[i] + " TIME HR " + time;
}
