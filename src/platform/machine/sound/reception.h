// What the band adds to the synthesiser's clean tones: the receiver's noise floor with its
// static, and each station's path (its level, its random fading and flutter) and rig (its
// pitch, keying edge and chirp). All of it is silent until the game sets a noise and a path,
// so a band without conditions renders as it always did.
//
// Plain data, owned by the synthesiser and rendered under its lock.
#pragma once

#include <array>
#include <cstdint>

#include "platform/sound.h"

namespace machine {

// The noise floor and the static, kept so that they run on continuously across renders.
struct ReceiverNoiseVoice {
    platform::ReceiverNoise settings;
    std::uint32_t state = 1;      // the white noise's generator
    std::int64_t nextClick = -1;  // [samples] -1 = none drawn
    std::int64_t nextCrash = -1;
    // The crash under way: its impulses still to come, the next one's sample, their mean gap.
    int crashImpulsesLeft = 0;
    std::int64_t nextImpulse = 0;
    double impulseGapSamples = 0;
    double crashPeak = 0;  // [of a clean tone's RMS] at the filter's output
};

// Takes new settings; the noise goes on without a click.
void setNoise(ReceiverNoiseVoice& voice, const platform::ReceiverNoise& settings, std::int64_t position);

// The next sample of the band's noise at the play position, before the receiver's filter:
// white noise whose floor in the 500 Hz filter is the settings' floor, with the static's
// impulses in it.
double bandNoiseSample(ReceiverNoiseVoice& voice, std::int64_t position);

// Random fading as the sum of scattered waves of random Doppler shifts and phases (a
// Gaussian process when there are enough of them) over a steady wave.
inline constexpr int scatteredWaves = 12;
struct Fading {
    std::array<double, scatteredWaves> hz{}, phase{};
    double steady = 1, scattered = 0;  // amplitudes, steady² + scattered² = 1
};

// A station's path and rig as the synthesiser renders them; the gain is worked out every
// few samples and drawn straight between.
struct PathVoice {
    platform::SignalPath path;
    Fading slow, flutter;
    std::int64_t block = -1;
    double gainAtBlock = 1, gainAtNextBlock = 1;
};
void setPath(PathVoice& voice, const platform::SignalPath& path);

// The path's gain at a sample of the audio clock, fading included.
double pathGain(PathVoice& voice, std::int64_t position);

// A station's tone, heard `ritHz` lower by the receiver, `offset` samples into an element
// `length` long: its own pitch, edge and chirp, through its path.
double stationTone(PathVoice& voice, std::int64_t position, std::int64_t offset, std::int64_t length,
                   double ritHz);

}  // namespace machine
