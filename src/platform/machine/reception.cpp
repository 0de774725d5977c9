/*
 * Works out a station's gain at a sample and produces the receiver's noise one sample at a time.
 * The gain depends on the position alone, while the noise carries its generator, filter and
 * current crash from call to call in ReceiverNoiseVoice. For a noise sample the crash envelope is
 * added to the floor level, the sum scales a random number, and the result is filtered and
 * limited.
 */
#include "platform/machine/reception.h"

#include <cmath>
#include <numbers>

#include "platform/machine/band_pass.h"
#include "platform/machine/machine.h"
#include "platform/machine/synth.h"

namespace machine {
namespace {

constexpr double twoPi = 2 * std::numbers::pi;

// The receiver's CW filter, about 350 Hz wide.
const BandPass passBand = makeBandPass(700, 2);

// What makes the filtered white noise (uniform in [-1, 1), RMS 1/sqrt(3)) one unit RMS: the
// filter's power gain from its impulse response.
double unitRmsScale() {
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0, energy = 0;
    for (int i = 0; i < audioRate; ++i) {
        const double x = i == 0 ? 1 : 0;
        const double y = passBand.b0 * (x - x2) - passBand.a1 * y1 - passBand.a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        energy += y * y;
    }
    // Input of variance 1/3 leaves the filter with variance energy / 3, so the inverse of its root
    // brings the output to RMS 1.
    return 1 / std::sqrt(energy / 3);
}

// Must stay below passBand: file-level values are initialised from top to bottom, and this one
// runs the filter.
const double unitRms = unitRmsScale();
const double toneRms = toneLevel / std::numbers::sqrt2;

// Xorshift never reaches 0 from a nonzero state, so the result lies strictly between 0 and 1 and
// the logarithm in drawNextCrash stays finite.
double uniform(std::uint32_t& x) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    return x / 4294967296.0;
}

// Static comes in bursts: after a crash another follows soon in some cases (counted in the
// rate: the waits between bursts are longer for it).
constexpr double burstChance = 0.3;
constexpr double burstGapSeconds = 0.25;
constexpr double crashAttackSamples = audioRate * 0.001;

void drawNextCrash(ReceiverNoiseVoice& v, std::int64_t from) {
    const double rate = v.settings.crashesPerMinute / 60;  // [crashes a second]
    if (rate <= 0) {
        v.nextCrash = -1;
        return;
    }
    // At 6 crashes a minute the rate is 0.1: 30% of the waits last 0.05 to 0.3 s, the others
    // average 1 / (0.1 * 0.7), about 14.3 s, which keeps the overall mean near 10 s.
    const double gap = uniform(v.state) < burstChance
                           ? burstGapSeconds * (0.2 + uniform(v.state))
                           : -std::log(1 - uniform(v.state)) / (rate * (1 - burstChance));
    v.nextCrash = from + 1 + static_cast<std::int64_t>(gap * audioRate);
}

double crashEnvelope(ReceiverNoiseVoice& v, std::int64_t position) {
    // A start that was skipped over begins here instead, and a new crash replaces one still
    // decaying.
    if (v.nextCrash >= 0 && position >= v.nextCrash) {
        v.crashStart = position;
        v.crashDecaySamples = audioRate * (0.02 + 0.13 * uniform(v.state));
        v.crashPeak = v.settings.crashRms * (0.3 + 0.7 * uniform(v.state));
        drawNextCrash(v, position);
    }
    if (v.crashPeak == 0) return 0;
    const double age = static_cast<double>(position - v.crashStart);
    if (age > 12 * v.crashDecaySamples) return 0;
    const double attack = age < crashAttackSamples ? age / crashAttackSamples : 1;
    return v.crashPeak * attack * std::exp(-age / v.crashDecaySamples);
}

}  // namespace

double pathGain(const platform::SignalPath& path, std::int64_t position) {
    const double t = static_cast<double>(position) / audioRate;
    double gain = path.gain;
    // With depth 0.6, period 10 s and phase 0 the factor is 1 at t = 0 and falls to 0.4 at t = 5.
    if (path.fadeDepth > 0 && path.fadePeriodSeconds > 0)
        gain *=
            1 - path.fadeDepth * (0.5 - 0.5 * std::cos(twoPi * t / path.fadePeriodSeconds + path.fadePhase));
    if (path.flutterDepth > 0)
        gain *= 1 - path.flutterDepth * (0.5 + 0.5 * std::sin(twoPi * path.flutterHz * t));
    return gain;
}

void setNoise(ReceiverNoiseVoice& voice, const platform::ReceiverNoise& settings, std::int64_t position) {
    const bool reseed = settings.seed != voice.settings.seed;
    voice.settings = settings;
    // A state of 0 would keep xorshift at 0 for good, so seed 0 becomes 1.
    if (reseed) voice.state = settings.seed == 0 ? 1 : settings.seed;
    voice.crashPeak = 0;
    drawNextCrash(voice, position);
}

double noiseFloorSample(ReceiverNoiseVoice& v, std::int64_t position) {
    const double crash = crashEnvelope(v, position);
    const double level = v.settings.floorRms + crash;
    // Tested after the envelope has run, so that crashes can start even with a floor of 0;
    // clearing the filter leaves no old ringing for the next noise.
    if (level <= 0) {
        v.x1 = v.x2 = v.y1 = v.y2 = 0;
        return 0;
    }
    const double white = 2 * uniform(v.state) - 1;
    const double x = white * level * toneRms * unitRms;
    const double y = passBand.b0 * (x - v.x2) - passBand.a1 * v.y1 - passBand.a2 * v.y2;
    v.x2 = v.x1;
    v.x1 = x;
    v.y2 = v.y1;
    v.y1 = y;
    return noiseFloorPeak * std::tanh(y / noiseFloorPeak);
}

}  // namespace machine
