// The bands the receiver covers, by band index: each band's name in MHz, its status field,
// its ADIF band and the stretch of it the dial spans. Index 1 is the highest band; the band
// key steps down through them.
#pragma once

#include <array>
#include <string>

inline constexpr int bandCount = 5;

struct BandFacts {
    const char* mhz;          // the band in messages: "3.5"
    const char* statusLabel;  // the three columns of the main screen's band field: " 7 "
    const char* adifBand;     // the band's name in the practice log: "80m"
    double lowMhz;            // [MHz] at the dial's left end stop: the band's lower edge
    double highMhz;           // [MHz] at its right end stop: the top of the CW part it spans
};

inline constexpr std::array<BandFacts, bandCount> bands = {{
    {"28", "28 ", "10m", 28.000, 28.070},
    {"21", "21 ", "15m", 21.000, 21.070},
    {"14", "14 ", "20m", 14.000, 14.070},
    {"7", " 7 ", "40m", 7.000, 7.030},
    {"3.5", "3.5", "80m", 3.500, 3.530},
}};

// The band of index 1..bandCount.
constexpr const BandFacts& bandOf(int index) { return bands[index - 1]; }

// The dial's frequency on a band in MHz with three decimals ("7.012"): the band's lower edge
// at the left end stop, the top of its span at the right.
std::string dialFrequencyMhz(const BandFacts& band, int dialAngle);
