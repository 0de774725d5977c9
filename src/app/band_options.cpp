/*
 * Turns the band's option texts into a BandChoice, one setting a call, and merges two such choices
 * into the BandSettings. setBandChoice serves the command line and the file alike and throws
 * UsageError for a value it can't take.
 */
#include "app/band_options.h"

#include <string>

#include "app/options.h"

namespace app {

// These names must stay the same as the branches of setBandChoice, which throws for a name it has
// no branch for.
bool isBandOption(const std::string& name) {
    return name == "band-conditions" || name == "farnsworth" || name == "stations" || name == "filter-width";
}

void setBandChoice(BandChoice& choice, const std::string& name, const std::string& value) {
    if (name == "band-conditions") {
        if (value == "off")
            choice.conditions = BandConditions::off;
        else if (value == "gentle")
            choice.conditions = BandConditions::gentle;
        else if (value == "real")
            choice.conditions = BandConditions::real;
        else if (value == "tough")
            choice.conditions = BandConditions::tough;
        else
            throw UsageError("band-conditions wants off, gentle, real or tough, not \"" + value + "\"");
    } else if (name == "farnsworth") {
        // Off is stored as 0, not left unsaid: with off on the command line and 12 in the file,
        // bandSettings takes the 0.
        if (value == "off") {
            choice.farnsworthWpm = 0;
            return;
        }
        choice.farnsworthWpm =
            parseWordsPerMinute(name, value, farnsworthLowestWpm, farnsworthHighestWpm, " or off");
    } else if (name == "stations") {
        // Checked before storing, since the test below would read a misspelt word as seed.
        if (value != "seed" && value != "lively")
            throw UsageError("stations wants seed or lively, not \"" + value + "\"");
        choice.livelyStations = value == "lively";
    } else if (name == "filter-width") {
        // Only these exact texts reach std::stod, so it can't fail here; "500.0" is refused.
        if (value == "250" || value == "500" || value == "2400")
            choice.filterWidthHz = std::stod(value);
        else
            throw UsageError("filter-width wants 250, 500 or 2400, not \"" + value + "\"");
    } else {
        throw UsageError("unknown setting \"" + name + "\"");
    }
}

// Each setting is resolved by itself, so one may come from the command line while its neighbour
// comes from the file.
BandSettings bandSettings(const BandChoice& commandLine, const BandChoice& file) {
    const BandSettings defaults;
    BandSettings settings;
    settings.conditions = commandLine.conditions.value_or(file.conditions.value_or(defaults.conditions));
    settings.farnsworthWpm =
        commandLine.farnsworthWpm.value_or(file.farnsworthWpm.value_or(defaults.farnsworthWpm));
    settings.livelyStations =
        commandLine.livelyStations.value_or(file.livelyStations.value_or(defaults.livelyStations));
    settings.filterWidthHz =
        commandLine.filterWidthHz.value_or(file.filterWidthHz.value_or(defaults.filterWidthHz));
    return settings;
}

}  // namespace app
