// The country list: one record per call-sign prefix, read once at start-up from
// "country.dat", and the rule that turns a record into a random call sign.
#pragma once

#include <cstddef>
#include <string>

struct CoreState;
struct GameData;

// Country number of the home country; every home prefix but "JA" gets a three-letter suffix.
inline constexpr int homeCountryNumber = 151;
// "JA" and the eleven records after it.
inline constexpr int homeRecordCount = 12;

// Reads "country.dat" and sets countryCount and homeCountryIndex. A record outside the
// ranges the worked tables and the propagation table can hold ends the start-up with a
// message naming the file, the record and the field.
void loadCountryList(GameData& data);

// The lengths of the call signs buildCallSign makes: a one-letter prefix with digit and two
// letters, and a fixed call of a six-character prefix.
inline constexpr std::size_t shortestBuiltCall = 4;
inline constexpr std::size_t longestBuiltCall = 6;

// A random call sign for record `index` ("" for index 0 and for a prefix that is empty or
// longer than six characters). Draws its random numbers in a fixed order.
std::string buildCallSign(const CoreState& s, int index);

// Fields of record `index`; 0 or "" for index 0 and for indices outside the table.
int countryNumber(const CoreState& s, int index);
const std::string& countryPrefix(const CoreState& s, int index);
const std::string& countryDifficulty(const CoreState& s, int index);
int countryCqZone(const CoreState& s, int index);
int countryItuZone(const CoreState& s, int index);
int countryRegion(const CoreState& s, int index);
const std::string& countryName(const CoreState& s, int index);
