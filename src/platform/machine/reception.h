// What the band adds to the synthesiser's clean tones: the level and fading of the station
// sending, and the receiver's noise floor with its static crashes. All of it is silent until
// the game sets a path and a noise, so a band without conditions renders as it always did.
//
// Plain data, owned by the synthesiser and rendered under its lock.
#pragma once

#include <cstdint>

#include "platform/platform.h"

namespace machine {

// The noise floor and the crashes, kept so that they run on continuously across renders.
struct ReceiverNoiseVoice {
    platform::ReceiverNoise settings;
    std::uint32_t state = 1;  // the white noise's generator
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    std::int64_t nextCrash = -1;  // [samples] where the next crash starts; -1 = none drawn
    std::int64_t crashStart = 0;  // [samples]
    double crashDecaySamples = 1;
    double crashPeak = 0;  // [of white noise's level]
};

// The station's gain at a sample of the audio clock, fading included.
double pathGain(const platform::SignalPath& path, std::int64_t position);

// Takes new settings; the noise keeps its filter so that a change makes no click.
void setNoise(ReceiverNoiseVoice& voice, const platform::ReceiverNoise& settings, std::int64_t position);

// The next sample of the noise floor and the crashes at the play position, limited so that
// with a station, the side tone and the buzzer the sum stays below full scale.
double noiseFloorSample(ReceiverNoiseVoice& voice, std::int64_t position);

// The largest sample noiseFloorSample gives.
inline constexpr double noiseFloorPeak = 0.2;

}  // namespace machine
