/*
 * Reads the month's table of open bands and uses it to decide which country the next station comes
 * from. loadPropagationTable fills propagationOpen once from the file, and bandIsOpen looks up one
 * flag of it. newDxCall draws a country, tests it against that flag and its rarity, then builds a
 * call and stores the result in the state. The table must therefore be loaded before the first
 * draw outside wabun mode.
 */
#include "band/propagation.h"

#include <array>
#include <cstdio>
#include <optional>

#include "band/conditions.h"
#include "platform/files.h"
#include "platform/run.h"
#include "platform/sound.h"
#include "screen/texts.h"
#include "state/bands.h"
#include "state/clock_fields.h"
#include "state/core_state.h"
#include "state/country_list.h"
#include "state/data_file.h"
#include "state/station.h"

namespace {

constexpr int hoursPerDay = 24;

// Chance per hundred that a drawn country whose region is open comes on the air.
int rarityThreshold(const std::string& difficulty) {
    // The caller draws 0 to 99 and keeps the country when the number is below this: for "A", 0 to
    // 6 pass.
    if (difficulty == "AA") return 2;
    if (difficulty == "A") return 7;
    if (difficulty == "B") return 30;
    return 100;
}

std::string flagText(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

std::string bandPlace(int region, int band) {
    return "region " + std::to_string(region) + ", " + bandOf(band).mhz + " MHz";
}

// An empty value means the item was not a number. It never returns, and the file is closed before
// the program ends.
[[noreturn]] void badFlag(CoreState& s, const std::string& file, int region, int band, int hour,
                          std::optional<double> value) {
    platform::beep();
    s.screen->showLoadingFault(s, text(Text::propagationError));
    closeDataFile();
    platform::fatal(platform::systemPath(file) + ": " + bandPlace(region, band) + ", hour " +
                    std::to_string(hour) + ": flag " +
                    (value ? flagText(*value) + " is neither 0 nor 1" : std::string("is not a number")));
}

}  // namespace

std::string propagationFileName(int month) {
    static const std::array<const char*, 12> names = {"jan", "feb", "mar", "apr", "may", "jun",
                                                      "jly", "aug", "sep", "oct", "nov", "dec"};
    // Any month outside 1 to 12 reads the December file.
    const int m = month >= 1 && month <= 12 ? month : 12;
    return std::string("condex\\condex.") + names[m - 1];
}

void loadPropagationTable(CoreState& s, GameData& data) {
    const std::string file = propagationFileName(s.startMonth);
    openDataFile(file);
    s.screen->showLoadingLine(s, text(Text::readingPropagation));
    // Regions and bands count from 1 in the file, so the entries at index 0 stay 0, which means
    // closed.
    data.propagationOpen = {};
    for (int region = 1; region <= propagationRegionCount; ++region) {
        // Headings and trailers are read only to move past them; the order of the reads must match
        // the file exactly.
        readDataText(file, "region " + std::to_string(region) + ", heading");
        for (int band = 1; band <= bandCount; ++band) {
            readDataNumber(file, bandPlace(region, band) + ", band heading");
            for (int hour = 0; hour < hoursPerDay; ++hour) {
                const std::optional<double> flag =
                    readDataNumberItem(file, bandPlace(region, band) + ", hour " + std::to_string(hour));
                // An empty optional differs from both numbers, so an unreadable item also ends in
                // badFlag and *flag below always has a value.
                if (flag != 0.0 && flag != 1.0) badFlag(s, file, region, band, hour, flag);
                data.propagationOpen[region][band][hour] = static_cast<int>(*flag);
            }
        }
        readDataNumber(file, "region " + std::to_string(region) + ", trailer");
    }
    closeDataFile();
}

bool bandIsOpen(const CoreState& s, int region, int band, int hour) {
    if (region < 0 || region > propagationRegionCount || band < 0 || band > bandCount || hour < 0 ||
        hour > hoursPerDay)
        return false;
    return s.data->propagationOpen[region][band][hour] != 0;
}

std::string newDxCall(CoreState& s, StationDraw draw) {
    int r = 0;
    if (s.wabunMode) {
        // Wabun mode draws among the home records alone, with no test of propagation or rarity.
        r = s.data->homeCountryIndex + static_cast<int>(platform::random() * homeRecordCount);
    } else {
        // Three tries at most; if all fail, r stays 0 and goes to buildCallSign as such.
        for (int attempt = 0; attempt < 3; ++attempt) {
            r = static_cast<int>(platform::random() * s.data->countryCount + 1);
            // Keeps r inside the list should the random number reach 1.
            if (r > s.data->countryCount) r = s.data->countryCount;
            if (!bandIsOpen(s, countryRegion(s, r), s.bandIndex, jstHour(s))) r = 0;
            // Drawn on every attempt, also when the band is closed, so the sequence of
            // random numbers does not depend on the propagation table.
            if (static_cast<int>(platform::random() * 100) >= rarityThreshold(countryDifficulty(s, r))) r = 0;
            if (r != 0) break;
        }
    }
    std::string call = buildCallSign(s, r);
    // Only the call is emptied; r is still recorded below as the country.
    if (s.noMoreCallers) call.clear();
    if (draw == StationDraw::onFrequency) putStationOn(s.station, call, r);
    if (draw == StationDraw::secondStation) s.secondCountry = r;
    // The flag silences a single draw, so it is cleared whatever the outcome.
    s.noMoreCallers = false;
    conditionsAfterDraw(s, draw, r, call);
    return call;
}
