// The radio path from Japan to each propagation region: its length, and whether it crosses
// the auroral zone (where signals flutter).
#pragma once

struct RadioPath {
    double km = 0;  // [km] great-circle length from Tokyo to the region's centre
    bool polar = false;
};

// Region 1..18; any other region is taken as the home region.
RadioPath radioPathTo(int region);

// The longest path of the table: a share of it says how long a path is.
inline constexpr double longestPathKm = 17558;
