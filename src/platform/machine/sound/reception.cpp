/*
 * Generates what the band adds to the clean tones, one sample at a time: noise with static, and
 * station tones shaped by fading, keying edge and chirp. The noise runs on a single generator
 * state, so each draw shifts all later ones and the order of draws is part of the sound. A
 * station's fading instead draws its waves once, when the path is set, and is from then on a
 * function of the audio position alone. The callers own the voices passed in and keep them between
 * samples.
 */
#include "platform/machine/sound/reception.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/machine/machine.h"
#include "platform/machine/sound/receiver_chain.h"
#include "platform/machine/sound/synth.h"
#include "platform/sound.h"

namespace machine {
namespace {

constexpr double twoPi = 2 * std::numbers::pi;

const double toneRms = toneLevel / std::numbers::sqrt2;

// A xorshift step: a non-zero state never becomes zero, so the result lies strictly between 0 and
// 1 and log(1 - uniform) stays finite. A zero state would stay zero for good.
double uniform(std::uint32_t& x) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    return x / 4294967296.0;
}

double between(std::uint32_t& x, double low, double high) { return low + (high - low) * uniform(x); }

double dbToGain(double db) { return std::pow(10.0, db / 20); }

// [samples] a wait of a Poisson process of `perSecond`.
std::int64_t poissonWait(std::uint32_t& x, double perSecond) {
    // Inverts the exponential distribution: a draw of 0.5 at 2 per second waits 0.693 / 2 = 0.35
    // s. The added 1 keeps the event off the current sample; `perSecond` must be positive.
    return 1 + static_cast<std::int64_t>(-std::log(1 - uniform(x)) / perSecond * audioRate);
}

// Static comes in bursts: after a crash another follows soon in some cases (counted in the
// rate: the waits between bursts are longer for it).
constexpr double burstChance = 0.3;
constexpr double burstGapSeconds = 0.25;
// A single click and a crash's loudest impulse over the floor, at the filter's output.
constexpr double clickLowDb = 10, clickHighDb = 25;
constexpr double crashLowDb = 20;
constexpr int crashFewestImpulses = 5, crashMostImpulses = 50;
constexpr double crashShortestSeconds = 0.1, crashLongestSeconds = 0.8;

void drawNextCrash(ReceiverNoiseVoice& v, std::int64_t from) {
    const double rate = v.settings.crashesPerMinute / 60;  // [crashes a second]
    if (rate <= 0) {
        // -1 is what staticSample reads as no crash to come.
        v.nextCrash = -1;
        return;
    }
    // At 6 crashes a minute the long waits average 1 / (0.1 * 0.7) = 14.3 s; taken 70% of the time
    // they add 10 s per crash, and the burst gaps of 0.05 to 0.3 s add little.
    if (uniform(v.state) < burstChance)
        v.nextCrash =
            from + 1 + static_cast<std::int64_t>(burstGapSeconds * (0.2 + uniform(v.state)) * audioRate);
    else
        v.nextCrash = from + poissonWait(v.state, rate * (1 - burstChance));
}

void drawNextClick(ReceiverNoiseVoice& v, std::int64_t from) {
    v.nextClick =
        v.settings.clicksPerSecond > 0 ? from + poissonWait(v.state, v.settings.clicksPerSecond) : -1;
}

// A one-sample impulse whose filtered peak is `peak` (of a clean tone's RMS), either sign.
double impulse(ReceiverNoiseVoice& v, double peak) {
    const double sign = uniform(v.state) < 0.5 ? -1 : 1;
    return sign * peak * toneRms * filterUnits500().impulse;
}

void startCrash(ReceiverNoiseVoice& v, std::int64_t position) {
    const double floor = v.settings.floorRms;
    // A `crashRms` of 0 gives minus infinity here, which the maximum turns into 20 dB. The floor
    // must be above 0, which bandNoiseSample checks first.
    const double loudestDb = std::max(crashLowDb, 20 * std::log10(v.settings.crashRms / floor));
    v.crashPeak = floor * dbToGain(between(v.state, crashLowDb, loudestDb));
    // The cast truncates, so the + 1 is what lets the largest count, 50, be drawn.
    v.crashImpulsesLeft = static_cast<int>(between(v.state, crashFewestImpulses, crashMostImpulses + 1));
    const double seconds = between(v.state, crashShortestSeconds, crashLongestSeconds);
    v.impulseGapSamples = seconds * audioRate / v.crashImpulsesLeft;
    v.nextImpulse = position;
}

double staticSample(ReceiverNoiseVoice& v, std::int64_t position) {
    double value = 0;
    if (v.nextClick >= 0 && position >= v.nextClick) {
        value += impulse(v, v.settings.floorRms * dbToGain(between(v.state, clickLowDb, clickHighDb)));
        drawNextClick(v, position);
    }
    if (v.nextCrash >= 0 && position >= v.nextCrash) {
        startCrash(v, position);
        drawNextCrash(v, position);
    }
    // startCrash sets `nextImpulse` to the current sample, so a crash's first impulse sounds at
    // once.
    if (v.crashImpulsesLeft > 0 && position >= v.nextImpulse) {
        // The impulses of a crash are of all strengths up to its peak, at random times.
        value += impulse(v, v.crashPeak * (0.1 + 0.9 * uniform(v.state)));
        --v.crashImpulsesLeft;
        v.nextImpulse =
            position + 1 + static_cast<std::int64_t>(-std::log(1 - uniform(v.state)) * v.impulseGapSamples);
    }
    return value;
}

// The gain is worked out at every block's start.
constexpr std::int64_t gainBlockSamples = 32;

Fading makeFading(std::uint32_t& x, double hz, double scatteredPower) {
    Fading f;
    // One wave falls at random in each 30° sector, which keeps the directions spread out.
    for (int k = 0; k < scatteredWaves; ++k) {
        // Waves from every direction: Doppler shifts spread as the cosine of their angle.
        const double angle = twoPi * (k + uniform(x)) / scatteredWaves;
        f.hz[static_cast<std::size_t>(k)] = hz * std::cos(angle);
        f.phase[static_cast<std::size_t>(k)] = twoPi * uniform(x);
    }
    // `scatteredPower` must lie in 0 to 1, or one of the roots is not a number.
    f.scattered = std::sqrt(scatteredPower);
    f.steady = std::sqrt(1 - scatteredPower);
    return f;
}

// The envelope of the steady wave and the scattered ones at t; its mean power is 1.
double envelope(const Fading& f, double t) {
    double re = 0, im = 0;
    for (std::size_t k = 0; k < f.hz.size(); ++k) {
        const double angle = twoPi * f.hz[k] * t + f.phase[k];
        re += std::cos(angle);
        im += std::sin(angle);
    }
    // Twelve unit waves of random phase have a mean power of 12, hence the division by its root.
    const double scale = f.scattered / std::sqrt(double(scatteredWaves));
    return std::hypot(f.steady + scale * re, scale * im);
}

double gainAt(const PathVoice& v, std::int64_t position) {
    const double t = static_cast<double>(position) / audioRate;
    double gain = v.path.gain;
    if (v.path.fadeHz > 0) gain *= envelope(v.slow, t);
    if (v.path.flutterHz > 0 && v.path.flutterDepth > 0) gain *= envelope(v.flutter, t);
    return gain;
}

// How fast a chirping rig's pitch settles after key-down.
constexpr double chirpSettleSeconds = 0.006;

}  // namespace

void setNoise(ReceiverNoiseVoice& voice, const platform::ReceiverNoise& settings, std::int64_t position) {
    // Compared before the settings are overwritten; with an unchanged seed the generator runs on.
    const bool reseed = settings.seed != voice.settings.seed;
    voice.settings = settings;
    if (reseed) voice.state = settings.seed == 0 ? 1 : settings.seed;
    // Drops the rest of a crash under way; the waits are redrawn because they depend on the new
    // rates.
    voice.crashImpulsesLeft = 0;
    drawNextCrash(voice, position);
    drawNextClick(voice, position);
}

double bandNoiseSample(ReceiverNoiseVoice& v, std::int64_t position) {
    if (v.settings.floorRms <= 0) return 0;
    const double white = 2 * uniform(v.state) - 1;
    return white * v.settings.floorRms * toneRms * filterUnits500().white + staticSample(v, position);
}

void setPath(PathVoice& voice, const platform::SignalPath& path) {
    // Also puts `block` back to -1, so that pathGain works out fresh gains.
    voice = {};
    voice.path = path;
    std::uint32_t x = path.fadingSeed == 0 ? 1 : path.fadingSeed;
    // A `riceK` of 3 scatters 1/4 of the power: amplitudes 0.5 scattered and 0.87 steady. At 0
    // there is no steady wave.
    if (path.fadeHz > 0) voice.slow = makeFading(x, path.fadeHz, 1 / (1 + path.riceK));
    if (path.flutterHz > 0)
        voice.flutter = makeFading(x, path.flutterHz, std::clamp(path.flutterDepth, 0.0, 1.0));
}

double pathGain(PathVoice& v, std::int64_t position) {
    if (v.path.fadeHz <= 0 && v.path.flutterHz <= 0) return v.path.gain;
    const std::int64_t block = position / gainBlockSamples;
    if (block != v.block) {
        v.block = block;
        // Position 100 lies in block 3, from 96 to 128, at 4/32 of the way. The next block starts
        // from the same gain at 128, so the lines join without a step.
        v.gainAtBlock = gainAt(v, block * gainBlockSamples);
        v.gainAtNextBlock = gainAt(v, (block + 1) * gainBlockSamples);
    }
    const double into = static_cast<double>(position - block * gainBlockSamples) / gainBlockSamples;
    return v.gainAtBlock + (v.gainAtNextBlock - v.gainAtBlock) * into;
}

double stationTone(PathVoice& v, std::int64_t position, std::int64_t offset, std::int64_t length,
                   double ritHz) {
    const platform::SignalPath& p = v.path;
    const double t = static_cast<double>(offset) / audioRate;
    const double pitch = platform::listeningPitchHz + p.pitchOffsetHz - ritHz;
    double phase = twoPi * pitch * t;
    // The integral of an offset that starts at `chirpHz` and decays: 50 Hz falls to about 18 Hz
    // after 6 ms, and the added phase settles at 50 * 0.006 = 0.3 turn. Adding the offset to the
    // pitch itself would give the wrong frequency.
    if (p.chirpHz != 0)
        phase += twoPi * p.chirpHz * chirpSettleSeconds * (1 - std::exp(-t / chirpSettleSeconds));
    const std::int64_t edge =
        p.edgeMs > 0 ? std::llround(p.edgeMs / 1000 * audioRate) : static_cast<std::int64_t>(toneEdgeSamples);
    return toneLevel * pathGain(v, position) * edgeEnvelope(offset, length, edge) * std::sin(phase);
}

}  // namespace machine
