// The receiver the band is heard through: the band's sounds summed, shifted down by the
// listening pitch, low-passed on both quadratures (one CW filter centred on that pitch, its
// skirts as steep on both sides), shifted back up, and levelled by an AGC. The side tone and
// the game's own beeps are added after it.
//
// Plain data, owned by the synthesiser and rendered under its lock.
#pragma once

#include <array>
#include <cstdint>

namespace machine {

// A 10th-order Butterworth low-pass: 60 dB down an octave above its -6 dB point.
inline constexpr int cwFilterSections = 5;

struct Biquad {
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
};
struct BiquadState {
    double z1 = 0, z2 = 0;
};

// The noise floor of the 500 Hz filter, where the AGC keeps the band when nothing else is on.
inline constexpr double receiverFloorDbfs = -30;

struct ReceiverChain {
    double widthHz = 0;   // [Hz] at -6 dB; 0 = no receiver
    double centreHz = 0;  // [Hz]
    std::array<Biquad, cwFilterSections> lowPass{};
    std::array<BiquadState, cwFilterSections> inPhase{}, quadrature{};
    double mixRe = 1, mixIm = 0;    // the oscillator at the centre
    double stepRe = 1, stepIm = 0;  // its turn each sample
    int sinceNormalised = 0;
    double inputScale = 1;  // from the band's units to full scale, the floor at receiverFloorDbfs
    // The AGC: the band's power over the attack time, the power it acts on, the samples it
    // still holds that, its gain.
    double agcAverage = 0;
    double agcPower = 0;
    int agcHold = 0;
    double agcGain = 1;
};

// Sets the filter's width (the centre is the listening pitch, or higher for a width that
// would reach below 100 Hz) and the scale that puts a noise floor of `floorRms` (of a clean
// tone's RMS in 500 Hz) at receiverFloorDbfs. The filter keeps its state: no click.
void tuneReceiverChain(ReceiverChain& chain, double widthHz, double floorRms);

// The filter's gain for a tone at `audioHz` through a width of `widthHz`.
double cwFilterGainDb(double widthHz, double audioHz);

// One sample of the band through the filter and the AGC.
double receiveSample(ReceiverChain& chain, double band);

// What makes white noise uniform in [-1, 1) one unit RMS through the 500 Hz filter, and a
// one-sample impulse one unit at its filtered peak: the units the band's noise and static
// are counted in.
struct FilterUnits {
    double white = 1;
    double impulse = 1;
};
const FilterUnits& filterUnits500();

// The AGC's times and where it starts acting: the band's RMS this far over the floor's.
inline constexpr double agcAttackSeconds = 0.002;
inline constexpr double agcHoldSeconds = 0.150;
inline constexpr double agcDecaySeconds = 0.5;
inline constexpr double agcKneeOverFloorDb = 12;

}  // namespace machine
