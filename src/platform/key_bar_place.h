// The key bar's place on the screen: constants, no code.
#pragma once

namespace platform {

// The boxes of F1-F10 side by side at the foot of the screen. The game draws them in the
// bar's viewport and window; a backend that takes pointer clicks maps them by the same place.
struct KeyBarPlace {
    int left, top, right, bottom;   // [pixels] the bar's viewport
    double unitsAcross, unitsHigh;  // the bar's window
    double cellUnits;               // each key's share of the bar, from its left
    double boxUnits;                // the box drawn from the left of its cell
    int keys;
};
inline constexpr KeyBarPlace keyBar{.left = 10,
                                    .top = 350,
                                    .right = 636,
                                    .bottom = 389,
                                    .unitsAcross = 90,
                                    .unitsHigh = 100,
                                    .cellUnits = 9,
                                    .boxUnits = 7,
                                    .keys = 10};

}  // namespace platform
