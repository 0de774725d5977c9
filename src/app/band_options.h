// The band's settings: the conditions the stations are heard in, the receiver's filter and
// Farnsworth spacing, with
// the same names on the command line and in the settings file.
#pragma once

#include <optional>
#include <string>

#include "state/player_settings.h"

namespace app {

inline constexpr double farnsworthLowestWpm = 5;
inline constexpr double farnsworthHighestWpm = 30;

// What one place (the command line or the file) says; anything unsaid is left to the other.
struct BandChoice {
    std::optional<BandConditions> conditions;
    std::optional<double> farnsworthWpm;  // [words a minute]; 0 = off
    std::optional<bool> livelyStations;
    std::optional<double> filterWidthHz;  // [Hz]
};

// "band-conditions" takes off, gentle, real or tough; "farnsworth" words a minute or off;
// "stations" seed or lively; "filter-width" 250, 500 or 2400.
// Throws UsageError saying what was wrong.
void setBandChoice(BandChoice& choice, const std::string& name, const std::string& value);
bool isBandOption(const std::string& name);

// The command line over the file over the defaults (off, no Farnsworth, seed stations, 500 Hz).
BandSettings bandSettings(const BandChoice& commandLine, const BandChoice& file);

}  // namespace app
