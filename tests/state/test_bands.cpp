// The columns of the band table tell of one band in each row: the main screen, the error
// messages and the practice log all read it.
#include <gtest/gtest.h>

#include <string>

#include "state/bands.h"

namespace {

// The amateur bands as the ADIF band names bound them, in MHz.
struct AdifBand {
    const char* name;
    double lowMhz;
    double highMhz;
};
constexpr AdifBand adifBands[] = {
    {"10m", 28.0, 29.7}, {"15m", 21.0, 21.45}, {"20m", 14.0, 14.35}, {"40m", 7.0, 7.3}, {"80m", 3.5, 4.0},
};

const AdifBand* adifBandNamed(const std::string& name) {
    for (const AdifBand& b : adifBands)
        if (name == b.name) return &b;
    return nullptr;
}

std::string trimmed(std::string text) {
    text.erase(0, text.find_first_not_of(' '));
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

TEST(BandTable, EachRowNamesOneBandFromTheHighestDown) {
    for (int index = 1; index <= bandCount; ++index) {
        const BandFacts& band = bandOf(index);
        SCOPED_TRACE(band.mhz);
        EXPECT_EQ(std::string(band.statusLabel).size(), 3u);
        EXPECT_EQ(trimmed(band.statusLabel), band.mhz);
        // The dial's span starts at the band's edge that its name gives.
        EXPECT_DOUBLE_EQ(std::stod(band.mhz), band.lowMhz);
        EXPECT_LT(band.lowMhz, band.highMhz);
        // A logged frequency anywhere on the dial lies in the band the log names.
        const AdifBand* adif = adifBandNamed(band.adifBand);
        ASSERT_NE(adif, nullptr) << band.adifBand;
        EXPECT_GE(band.lowMhz, adif->lowMhz);
        EXPECT_LE(band.highMhz, adif->highMhz);
        if (index > 1) {
            EXPECT_LT(band.highMhz, bandOf(index - 1).lowMhz);
        }
    }
}

}  // namespace
