#include "platform/machine/sound/receiver_chain.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

#include "platform/machine/machine.h"
#include "platform/machine/sound/synth.h"
#include "platform/sound.h"

namespace machine {
namespace {

constexpr double pi = std::numbers::pi;
constexpr int order = 2 * cwFilterSections;
// A wide filter keeps its lower edge here rather than reach down to nothing.
constexpr double lowestEdgeHz = 100;
// What gets through before the AGC's attack has caught it (the first milliseconds of a
// click or a strong station) is rounded off from the knee up to the ceiling; below the knee,
// where the AGC keeps the band, the chain stays linear.
constexpr double limiterKnee = 0.4;
constexpr double outputCeiling = 0.6;

double limited(double y) {
    const double size = std::abs(y);
    if (size <= limiterKnee) return y;
    const double room = outputCeiling - limiterKnee;
    return std::copysign(limiterKnee + room * std::tanh((size - limiterKnee) / room), y);
}

const double attackShare = 1 - std::exp(-1 / (agcAttackSeconds * audioRate));
// The power falls so that the amplitude decays with agcDecaySeconds.
const double decayFactor = std::exp(-2 / (agcDecaySeconds * audioRate));
const int holdSamples = static_cast<int>(agcHoldSeconds * audioRate);
const double floorAmplitude = std::pow(10, receiverFloorDbfs / 20);
const double knee = floorAmplitude * std::pow(10, agcKneeOverFloorDb / 20);

// The sections of the Butterworth low-pass whose response is -6 dB at `edgeHz`: each the
// bilinear transform of one pole pair, prewarped so that the edge falls where asked.
std::array<Biquad, cwFilterSections> lowPassSections(double edgeHz) {
    const double warpedEdge = std::tan(pi * edgeHz / audioRate);
    const double warpedCutoff = warpedEdge / std::pow(3.0, 1.0 / (2 * order));  // -3 dB
    const double w0 = 2 * std::atan(warpedCutoff);
    std::array<Biquad, cwFilterSections> sections;
    for (int k = 0; k < cwFilterSections; ++k) {
        const double q = 1 / (2 * std::sin((2 * k + 1) * pi / (2 * order)));
        const double alpha = std::sin(w0) / (2 * q);
        const double a0 = 1 + alpha;
        const double c = std::cos(w0);
        sections[static_cast<std::size_t>(k)] = {(1 - c) / 2 / a0, (1 - c) / a0, (1 - c) / 2 / a0,
                                                 -2 * c / a0, (1 - alpha) / a0};
    }
    return sections;
}

double runSection(const Biquad& f, BiquadState& s, double x) {
    const double y = f.b0 * x + s.z1;
    s.z1 = f.b1 * x - f.a1 * y + s.z2;
    s.z2 = f.b2 * x - f.a2 * y;
    return y;
}

double filterOnce(ReceiverChain& chain, double x) {
    double i = x * chain.mixRe;
    double q = -x * chain.mixIm;
    for (std::size_t k = 0; k < cwFilterSections; ++k) {
        i = runSection(chain.lowPass[k], chain.inPhase[k], i);
        q = runSection(chain.lowPass[k], chain.quadrature[k], q);
    }
    const double y = 2 * (i * chain.mixRe - q * chain.mixIm);
    const double re = chain.mixRe * chain.stepRe - chain.mixIm * chain.stepIm;
    chain.mixIm = chain.mixRe * chain.stepIm + chain.mixIm * chain.stepRe;
    chain.mixRe = re;
    // The oscillator's rounding would let its amplitude drift over hours.
    if (++chain.sinceNormalised == 4096) {
        const double length = std::hypot(chain.mixRe, chain.mixIm);
        chain.mixRe /= length;
        chain.mixIm /= length;
        chain.sinceNormalised = 0;
    }
    return y;
}

void setFilter(ReceiverChain& chain, double widthHz) {
    chain.widthHz = widthHz;
    chain.centreHz = std::max(platform::listeningPitchHz, widthHz / 2 + lowestEdgeHz);
    chain.lowPass = lowPassSections(widthHz / 2);
    const double turn = 2 * pi * chain.centreHz / audioRate;
    chain.stepRe = std::cos(turn);
    chain.stepIm = std::sin(turn);
}

FilterUnits measureUnits() {
    ReceiverChain chain;
    setFilter(chain, 500);
    double energy = 0, peak = 0;
    for (int n = 0; n < audioRate; ++n) {
        const double y = filterOnce(chain, n == 0 ? 1 : 0);
        energy += y * y;
        peak = std::max(peak, std::abs(y));
    }
    // White noise uniform in [-1, 1) has a power of 1/3.
    return {1 / std::sqrt(energy / 3), 1 / peak};
}

}  // namespace

const FilterUnits& filterUnits500() {
    static const FilterUnits units = measureUnits();
    return units;
}

void tuneReceiverChain(ReceiverChain& chain, double widthHz, double floorRms) {
    if (widthHz <= 0) {
        chain = {};
        return;
    }
    if (widthHz != chain.widthHz) setFilter(chain, widthHz);
    const double toneRms = toneLevel / std::numbers::sqrt2;
    chain.inputScale = floorRms > 0 ? floorAmplitude / (floorRms * toneRms) : 0;
}

double cwFilterGainDb(double widthHz, double audioHz) {
    ReceiverChain chain;
    setFilter(chain, widthHz);
    const std::complex<double> z = std::polar(1.0, 2 * pi * (audioHz - chain.centreHz) / audioRate);
    std::complex<double> h = 1;
    for (const Biquad& f : chain.lowPass) h *= (f.b0 * z * z + f.b1 * z + f.b2) / (z * z + f.a1 * z + f.a2);
    return 20 * std::log10(std::abs(h));
}

double receiveSample(ReceiverChain& chain, double band) {
    const double y = filterOnce(chain, band * chain.inputScale);
    // The AGC follows the band's power over its attack time (so that the peaks of the noise
    // under a weak station do not pump it), holds the highest and lets it fall slowly.
    chain.agcAverage += (y * y - chain.agcAverage) * attackShare;
    if (chain.agcAverage > chain.agcPower) {
        chain.agcPower = chain.agcAverage;
        chain.agcHold = holdSamples;
    } else if (chain.agcHold > 0) {
        --chain.agcHold;
    } else {
        chain.agcPower = std::max(chain.agcAverage, chain.agcPower * decayFactor);
    }
    chain.agcGain = chain.agcPower > knee * knee ? knee / std::sqrt(chain.agcPower) : 1;
    return limited(y * chain.agcGain);
}

}  // namespace machine
