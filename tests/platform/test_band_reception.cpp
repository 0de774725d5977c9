// What the band adds to the synthesiser's tones, heard through the receiver: one CW filter
// for the noise, the static, the stations and the neighbour; an AGC; random fading and
// flutter; static of impulses; and a mix that never reaches full scale.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <vector>

#include "platform/machine/sound/receiver_chain.h"
#include "platform/machine/sound/reception.h"
#include "platform/machine/sound/synth.h"
#include "platform/sound.h"

namespace {

using machine::Synth;

constexpr std::int64_t rate = machine::audioRate;
constexpr double pi = std::numbers::pi;
const double floorDbfs = machine::receiverFloorDbfs;

std::unique_ptr<Synth> freshSynth() {
    auto synth = std::make_unique<Synth>();
    machine::resetSynth(*synth, 0);
    return synth;
}

// A band with a noise floor of `floorRms` through a receiver of `widthHz`.
std::unique_ptr<Synth> bandSynth(double widthHz, double floorRms = 0.05, double crashesPerMinute = 0,
                                 double clicksPerSecond = 0) {
    auto synth = freshSynth();
    platform::ReceiverNoise noise;
    noise.floorRms = floorRms;
    noise.crashesPerMinute = crashesPerMinute;
    noise.crashRms = floorRms * 100;
    noise.clicksPerSecond = clicksPerSecond;
    noise.seed = 12345;
    machine::setNoise(synth->receiverNoise, noise, 0);
    synth->receiver.filterWidthHz = widthHz;
    machine::tuneReceiverChain(synth->chain, widthHz, floorRms);
    return synth;
}

platform::SignalPath station(double gain, double pitchOffsetHz = 0) {
    platform::SignalPath p;
    p.gain = gain;
    p.station = true;
    p.pitchOffsetHz = pitchOffsetHz;
    return p;
}

std::vector<float> render(Synth& synth, std::int64_t count) {
    std::vector<float> out(static_cast<std::size_t>(count));
    machine::renderSynth(synth, out.data(), out.size());
    return out;
}

double rms(const std::vector<float>& v, std::size_t from, std::size_t to) {
    double sum = 0;
    for (std::size_t i = from; i < to; ++i) sum += double(v[i]) * v[i];
    return std::sqrt(sum / double(to - from));
}

double db(double ratio) { return 20 * std::log10(ratio); }

// The mean power at `hz` over Hann-windowed blocks of 0.1 s (10 Hz apart).
double powerAt(const std::vector<float>& v, double hz, std::size_t from) {
    const std::size_t block = rate / 10;
    double sum = 0;
    int blocks = 0;
    for (std::size_t i = from; i + block <= v.size(); i += block, ++blocks) {
        double re = 0, im = 0;
        for (std::size_t k = 0; k < block; ++k) {
            const double w = 0.5 - 0.5 * std::cos(2 * pi * double(k) / double(block));
            const double x = w * v[i + k];
            re += x * std::cos(2 * pi * hz * double(k) / rate);
            im += x * std::sin(2 * pi * hz * double(k) / rate);
        }
        sum += re * re + im * im;
    }
    return sum / blocks;
}

TEST(BandReception, WithoutAReceiverASilenceIsExactlyZero) {
    auto synth = freshSynth();
    machine::queueSegment(*synth, machine::silentFrequencyHz, rate);
    const auto out = render(*synth, rate);
    for (float x : out) ASSERT_EQ(x, 0);
}

struct Response {
    double lowEdgeHz, highEdgeHz;               // the -6 dB points
    std::vector<std::pair<double, double>> db;  // [Hz, dB under the peak]
};

Response noiseResponse(double widthHz) {
    auto synth = bandSynth(widthHz);
    machine::queueSegment(*synth, machine::silentFrequencyHz, 8 * rate);
    const auto out = render(*synth, 8 * rate);
    Response r{};
    for (double hz = 20; hz <= 3200; hz += 20) r.db.push_back({hz, powerAt(out, hz, rate / 2)});
    // Against the mean of the pass band's middle, which a single noisy estimate would overstate.
    const double centre = widthHz > 1000 ? 1300 : 1000;
    double reference = 0;
    int n = 0;
    for (const auto& [hz, p] : r.db)
        if (std::abs(hz - centre) <= widthHz / 5) reference += p, ++n;
    reference /= n;
    for (auto& [hz, p] : r.db) p = 10 * std::log10(p / reference);
    for (const auto& [hz, d] : r.db)
        if (d > -6) {
            if (r.lowEdgeHz == 0) r.lowEdgeHz = hz;
            r.highEdgeHz = hz;
        }
    return r;
}

double responseAt(const Response& r, double hz) {
    for (const auto& [at, d] : r.db)
        if (std::abs(at - hz) < 10) return d;
    return 0;
}

TEST(BandReception, OneFilterOfTheChosenWidthShapesTheNoiseAroundTheListeningPitch) {
    const struct { double width, centre; } cases[] = {{250, 1000}, {500, 1000}, {2400, 1300}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        const Response r = noiseResponse(c.width);
        EXPECT_NEAR(r.highEdgeHz - r.lowEdgeHz, c.width, 0.05 * c.width + 40);
        EXPECT_NEAR((r.highEdgeHz + r.lowEdgeHz) / 2, c.centre, 0.02 * c.width + 15);
    }
    // The default: 60 dB down 500 Hz either side, and far more at 3 kHz.
    const Response r = noiseResponse(500);
    EXPECT_LT(responseAt(r, 500), -60);
    EXPECT_LT(responseAt(r, 1500), -60);
    EXPECT_LT(responseAt(r, 3000), -80);
    EXPECT_LT(responseAt(r, 100), -60);
    EXPECT_NEAR(responseAt(r, 1000), 0, 0.5);
}

TEST(BandReception, TheFloorSitsAtItsLevelWhateverTheBandsNoise) {
    for (const double floor : {0.02, 0.05, 0.2}) {
        SCOPED_TRACE(floor);
        auto synth = bandSynth(500, floor);
        machine::queueSegment(*synth, machine::silentFrequencyHz, 4 * rate);
        const auto out = render(*synth, 4 * rate);
        EXPECT_NEAR(db(rms(out, rate / 2, 4 * rate)), floorDbfs, 0.5);
    }
    // The narrow filter lets half the noise through, the wide one nearly five times as much.
    auto narrow = bandSynth(250);
    machine::queueSegment(*narrow, machine::silentFrequencyHz, 4 * rate);
    EXPECT_NEAR(db(rms(render(*narrow, 4 * rate), rate / 2, 4 * rate)), floorDbfs - 3, 0.7);
}

TEST(BandReception, TheFloorStaysPutWhileAStationKeysUnderTheAgcsKnee) {
    // A station 8 dB over the floor keys 20 s, then 20 s are quiet, twice; the floor is
    // measured in the pass band away from the station's pitch.
    auto synth = bandSynth(500, 0.05);
    machine::setPath(synth->path, station(0.05 * std::pow(10, 8.0 / 20), 84));
    for (int round = 0; round < 2; ++round) {
        for (int dot = 0; dot < 166; ++dot) {
            machine::queueSegment(*synth, 970, rate * 6 / 100);
            machine::queueSegment(*synth, machine::silentFrequencyHz, rate * 6 / 100);
        }
        machine::queueSegment(*synth, machine::silentFrequencyHz, 20 * rate);
    }
    const auto out = render(*synth, 80 * rate);
    const std::size_t block = rate / 10;
    std::vector<double> windows;
    for (std::size_t w = 0; w < 4; ++w) {
        std::vector<double> powers;
        for (std::size_t i = w * 20 * rate; i + block <= (w + 1) * 20 * rate; i += block) {
            const std::vector<float> part(out.begin() + static_cast<std::ptrdiff_t>(i),
                                          out.begin() + static_cast<std::ptrdiff_t>(i + block));
            double p = 0;
            for (const double hz : {780.0, 800.0, 820.0, 840.0, 1220.0}) p += powerAt(part, hz, 0);
            powers.push_back(p);
        }
        std::nth_element(powers.begin(), powers.begin() + static_cast<std::ptrdiff_t>(powers.size() / 2),
                         powers.end());
        windows.push_back(10 * std::log10(powers[powers.size() / 2]));
    }
    for (const double w : windows) EXPECT_NEAR(w, windows[1], 0.3);
}

// The tone's amplitude at the pitch it is heard at.
double toneLevelHeard(double widthHz, double offsetHz, double gain = 0.05) {
    auto synth = bandSynth(widthHz, 0.05);
    machine::setPath(synth->path, station(gain, offsetHz));
    machine::queueSegment(*synth, 970, 4 * rate);
    const auto out = render(*synth, 4 * rate);
    return 10 * std::log10(powerAt(out, platform::listeningPitchHz + offsetHz, rate));
}

TEST(BandReception, AStationOffTheCentreIsAttenuatedAsTheFilterIs) {
    const Response r = noiseResponse(500);
    const double centred = toneLevelHeard(500, 0);
    for (const double offset : {-160.0, 100.0, 200.0, 260.0}) {
        SCOPED_TRACE(offset);
        EXPECT_NEAR(toneLevelHeard(500, offset) - centred, responseAt(r, 1000 + offset), 1.2);
    }
}

TEST(BandReception, AStationsSignalToNoiseIsCountedIn500Hz) {
    // A gain equal to the floor is 0 dB: the tone's power over the noise's through the 500 Hz
    // filter, both measured under the tone, where the AGC treats them alike.
    for (const double snrDb : {-6.0, 0.0, 6.0, 20.0}) {
        SCOPED_TRACE(snrDb);
        const double gain = 0.05 * std::pow(10, snrDb / 20);
        auto synth = bandSynth(500, 0.05);
        machine::setPath(synth->path, station(gain));
        machine::queueSegment(*synth, 970, 4 * rate);
        const auto out = render(*synth, 4 * rate);
        double re = 0, im = 0, all = 0;
        for (std::size_t i = rate; i < out.size(); ++i) {
            const double w = 2 * pi * platform::listeningPitchHz * double(i) / rate;
            re += out[i] * std::cos(w);
            im += out[i] * std::sin(w);
            all += double(out[i]) * out[i];
        }
        const double n = double(out.size() - rate);
        const double tone = 2 * (re * re + im * im) / (n * n);
        EXPECT_NEAR(10 * std::log10(tone / (all / n - tone)), snrDb, 0.7);
    }
}

// The path's gain every 10 ms for `seconds`, in dB of its mean power.
std::vector<double> fadingDb(const platform::SignalPath& path, double seconds) {
    machine::PathVoice voice;
    machine::setPath(voice, path);
    std::vector<double> power;
    double mean = 0;
    for (std::int64_t i = 0; i < static_cast<std::int64_t>(seconds * 100); ++i) {
        const double g = machine::pathGain(voice, i * rate / 100);
        power.push_back(g * g);
        mean += g * g;
    }
    mean /= double(power.size());
    for (double& p : power) p = 10 * std::log10(p / mean);
    return power;
}

double shareUnder(const std::vector<double>& v, double dbLimit) {
    return double(std::count_if(v.begin(), v.end(), [dbLimit](double d) { return d < dbLimit; })) /
           double(v.size());
}

TEST(BandReception, FadingIsRandomRayleighOrRicianWithNullsOfTheirOwnLengths) {
    platform::SignalPath path = station(0.5);
    path.fadingSeed = 99;
    path.fadeHz = 0.1;
    // Rayleigh: the power under its mean by 10 dB a tenth of the time, by 20 dB a hundredth.
    const auto rayleigh = fadingDb(path, 4000);
    EXPECT_NEAR(shareUnder(rayleigh, -10), 0.095, 0.035);
    EXPECT_NEAR(shareUnder(rayleigh, -20), 0.01, 0.007);
    // Nulls of 15 dB and more last about a second, and come at no fixed period.
    std::vector<double> nulls, between;
    double start = -1, lastEnd = -1;
    for (std::size_t i = 0; i < rayleigh.size(); ++i) {
        const double t = double(i) / 100;
        if (rayleigh[i] < -15 && start < 0) start = t;
        if (rayleigh[i] >= -15 && start >= 0) {
            nulls.push_back(t - start);
            if (lastEnd >= 0) between.push_back(start - lastEnd);
            lastEnd = t;
            start = -1;
        }
    }
    ASSERT_GT(nulls.size(), 20u);
    std::sort(nulls.begin(), nulls.end());
    EXPECT_GT(nulls[nulls.size() / 2], 0.3);
    EXPECT_LT(nulls[nulls.size() / 2], 2.0);
    double mean = 0, square = 0;
    for (double b : between) mean += b / double(between.size());
    for (double b : between) square += (b - mean) * (b - mean) / double(between.size());
    EXPECT_GT(std::sqrt(square) / mean, 0.4);
    // A steady wave four times the scattered ones' power: seldom 10 dB down.
    path.riceK = 4;
    EXPECT_LT(shareUnder(fadingDb(path, 4000), -10), 0.02);
}

TEST(BandReception, PolarFlutterIsARoughQuickSmear) {
    platform::SignalPath path = station(0.5);
    path.flutterHz = 30;
    path.flutterDepth = 0.5;
    machine::PathVoice voice;
    machine::setPath(voice, path);
    // Every millisecond for ten seconds: it crosses its mean tens of times a second, and
    // its dips differ in depth.
    std::vector<double> g;
    for (std::int64_t i = 0; i < 10000; ++i) g.push_back(machine::pathGain(voice, i * rate / 1000));
    double mean = 0;
    for (double x : g) mean += x / double(g.size());
    int crossings = 0;
    std::vector<double> dips;
    for (std::size_t i = 1; i + 1 < g.size(); ++i) {
        crossings += (g[i - 1] < mean) != (g[i] < mean);
        if (g[i] < g[i - 1] && g[i] <= g[i + 1] && g[i] < mean) dips.push_back(g[i]);
    }
    EXPECT_GT(crossings / 10, 20);
    EXPECT_LT(crossings / 10, 150);
    const auto [low, high] = std::minmax_element(dips.begin(), dips.end());
    EXPECT_LT(*low, 0.5 * *high);
}

double kurtosis(const std::vector<float>& v, std::size_t from) {
    double m2 = 0, m4 = 0;
    for (std::size_t i = from; i < v.size(); ++i) {
        const double x2 = double(v[i]) * v[i];
        m2 += x2;
        m4 += x2 * x2;
    }
    const double n = double(v.size() - from);
    return (m4 / n) / ((m2 / n) * (m2 / n));
}

TEST(BandReception, StaticIsImpulsiveAndComesAtItsRate) {
    auto quiet = bandSynth(500, 0.05);
    machine::queueSegment(*quiet, machine::silentFrequencyHz, 20 * rate);
    const double gaussian = kurtosis(render(*quiet, 20 * rate), rate / 2);
    EXPECT_NEAR(gaussian, 3, 0.3);

    auto clicks = bandSynth(500, 0.05, 0, 5);
    machine::queueSegment(*clicks, machine::silentFrequencyHz, 20 * rate);
    EXPECT_GT(kurtosis(render(*clicks, 20 * rate), rate / 2), 8);

    auto noisy = bandSynth(500, 0.05, 30, 0);
    const std::int64_t seconds = 120;
    machine::queueSegment(*noisy, machine::silentFrequencyHz, seconds * rate);
    const auto out = render(*noisy, seconds * rate);
    EXPECT_GT(kurtosis(out, rate / 2), 8);
    // A crash begins with a loud 10 ms block after at least half a second without one.
    const double floor = std::pow(10, floorDbfs / 20);
    int crashes = 0, quietBlocks = 50;
    const std::size_t block = rate / 100;
    for (std::size_t i = 0; i + block <= out.size(); i += block) {
        const bool loud = rms(out, i, i + block) > 3 * floor;
        if (loud && quietBlocks >= 50) ++crashes;
        quietBlocks = loud ? 0 : quietBlocks + 1;
    }
    // 60 expected; the bursts and the long crashes run together.
    EXPECT_GT(crashes, 25);
    EXPECT_LT(crashes, 75);
    // The loudest impulses stand far over the floor even after the AGC.
    float peak = 0;
    for (float x : out) peak = std::max(peak, std::abs(x));
    EXPECT_GT(db(peak / floor), 15);
}

// The envelope in 1 ms blocks.
std::vector<double> millisecondEnvelope(const std::vector<float>& v) {
    std::vector<double> e;
    for (std::size_t i = 0; i + rate / 1000 <= v.size(); i += rate / 1000)
        e.push_back(rms(v, i, i + rate / 1000));
    return e;
}

TEST(BandReception, TheAgcCatchesAStepQuicklyHoldsAndRecoversSlowly) {
    // A tone 30 dB over the floor for two seconds, then the floor alone.
    auto synth = bandSynth(500, 0.02);
    machine::setPath(synth->path, station(0.02 * std::pow(10, 30.0 / 20)));
    machine::queueSegment(*synth, machine::silentFrequencyHz, rate);
    machine::queueSegment(*synth, 970, 2 * rate);
    machine::queueSegment(*synth, machine::silentFrequencyHz, 4 * rate);
    const auto e = millisecondEnvelope(render(*synth, 7 * rate));
    double settled = 0;
    for (int ms = 2500; ms < 2900; ++ms) settled += e[ms] / 400;
    // The tone ends up at the AGC's knee over the floor.
    EXPECT_NEAR(db(settled) - floorDbfs, machine::agcKneeOverFloorDb, 1);
    int caught = 1000;
    for (int ms = 1000; ms < 1100; ++ms)
        if (e[ms] > 0.5 * settled && db(e[ms] / settled) < 3 && caught == 1000) {
            bool stays = true;
            for (int k = ms; k < ms + 20; ++k) stays = stays && db(e[k] / settled) < 3;
            if (stays) caught = ms;
        }
    EXPECT_LT(caught - 1000, 15);
    // After the tone the band stays ducked while the AGC holds, then comes back.
    const auto noiseDb = [&e](int from, int to) {
        double p = 0;
        for (int ms = from; ms < to; ++ms) p += e[ms] * e[ms] / (to - from);
        return 10 * std::log10(p);
    };
    const double ducked = noiseDb(3020, 3120);
    EXPECT_LT(ducked, floorDbfs - 15);
    // The recovery in dB a second: its time constant is the AGC's decay.
    const double early = noiseDb(3300, 3400), later = noiseDb(3700, 3800);
    const double slope = (later - early) / 0.4;
    EXPECT_NEAR(slope, 20 * std::log10(std::exp(1.0)) / machine::agcDecaySeconds, 4);
    EXPECT_NEAR(noiseDb(6000, 7000), floorDbfs, 1);
}

TEST(BandReception, AStationsPitchFollowsItsOffsetAndTheRit) {
    for (const double rit : {0.0, 10.0, -30.0, 120.0}) {
        SCOPED_TRACE(rit);
        auto synth = bandSynth(2400, 0.001);
        synth->receiver.ritHz = rit;
        machine::setPath(synth->path, station(1, 150));
        machine::queueSegment(*synth, 970, rate);
        const auto out = render(*synth, rate);
        int crossings = 0;
        for (std::size_t i = rate / 4 + 1; i < 3 * rate / 4; ++i)
            crossings += (out[i - 1] < 0) != (out[i] < 0);
        EXPECT_NEAR(crossings, 1150 - rit, 3);
    }
}

TEST(BandReception, RigsKeySoftlyOrHardOrChirp) {
    // An element of 200 ms as the rig keys it, before the receiver.
    const auto element = [](const platform::SignalPath& path) {
        machine::PathVoice voice;
        machine::setPath(voice, path);
        std::vector<float> v;
        for (std::int64_t i = 0; i < rate / 5; ++i)
            v.push_back(static_cast<float>(machine::stationTone(voice, i, i, rate / 5, 0)));
        return v;
    };
    // [ms] until the envelope (the largest sample of each millisecond) first reaches 90 %.
    const auto riseMs = [](const std::vector<float>& v) {
        const float full = *std::max_element(v.begin(), v.end());
        for (std::size_t ms = 0; ms < 50; ++ms) {
            float top = 0;
            for (std::size_t i = ms * rate / 1000; i < (ms + 1) * rate / 1000; ++i) top = std::max(top, v[i]);
            if (top > 0.9f * full) return double(ms);
        }
        return 50.0;
    };
    platform::SignalPath plain = station(1);
    platform::SignalPath soft = plain, hard = plain, chirp = plain;
    soft.edgeMs = 10;
    hard.edgeMs = 1;
    chirp.chirpHz = 50;
    EXPECT_NEAR(riseMs(element(plain)), 3, 1);  // the usual 4.5 ms edge
    EXPECT_NEAR(riseMs(element(soft)), 7, 1);
    EXPECT_LE(riseMs(element(hard)), 1);
    // The chirp: its first milliseconds run ahead of the steady pitch, then keep to it.
    const auto crossings = [](const std::vector<float>& v, double fromMs, double toMs) {
        int n = 0;
        for (auto i = static_cast<std::size_t>(fromMs * rate / 1000) + 1; i < toMs * rate / 1000; ++i)
            n += (v[i - 1] < 0) != (v[i] < 0);
        return n;
    };
    const auto chirped = element(chirp), steady = element(plain);
    EXPECT_GT(crossings(chirped, 0, 20), crossings(steady, 0, 20));
    EXPECT_NEAR(crossings(chirped, 50, 150), crossings(steady, 50, 150), 1);
}

TEST(BandReception, ANeighbourKeysAtItsOwnPitchAndTimesBesideTheQueue) {
    auto synth = bandSynth(500, 0.05);
    machine::queueSegment(*synth, machine::silentFrequencyHz, rate / 2);
    platform::NeighbourKeying keying;
    keying.path = station(0.2, -100);
    keying.tones = {{0.25, 0.1}, {0.2, 0.3}};  // the second starts when the first has ended
    machine::setNeighbourVoice(synth->neighbour, keying, 0);
    const auto out = render(*synth, rate);
    const auto second = [](double s) { return static_cast<std::size_t>(s * rate); };
    const double floor = std::pow(10, floorDbfs / 20);
    EXPECT_NEAR(db(rms(out, second(0.05), second(0.24)) / floor), 0, 1);
    const auto crossings = [&out](std::size_t from, std::size_t to) {
        int n = 0;
        for (std::size_t i = from + 1; i < to; ++i) n += (out[i - 1] < 0) != (out[i] < 0);
        return n;
    };
    // 900 Hz: 1800 zero crossings a second, inside the tones' flat middle.
    EXPECT_NEAR(crossings(second(0.27), second(0.34)), 0.07 * 1800, 3);
    // The second tone waits for the first: 0.35 to 0.65 s.
    EXPECT_NEAR(crossings(second(0.37), second(0.64)), 0.27 * 1800, 4);
    EXPECT_LT(rms(out, second(0.7), second(1)), floor);
}

TEST(BandReception, TheLoudestMixStaysBelowFullScale) {
    auto synth = bandSynth(2400, 0.25, 600, 10);
    machine::setPath(synth->path, station(1));
    platform::NeighbourKeying neighbour;
    neighbour.path = station(1, 30);
    neighbour.tones = {{0, 10}};
    machine::setNeighbourVoice(synth->neighbour, neighbour, 0);
    synth->sideTone.open = true;
    synth->sideTonePitch = 1000;
    machine::queueSegment(*synth, 970, 10 * rate);
    machine::queueSegment(*synth, 800, rate);
    const auto out = render(*synth, 11 * rate);
    float peak = 0;
    for (float x : out) peak = std::max(peak, std::abs(x));
    EXPECT_LT(peak, 0.96);
}

TEST(BandReception, TheGamesOwnTonesAndTheSideToneAreNotFiltered) {
    // A beep at 3 kHz, far outside the filter, sounds at its own level.
    auto synth = bandSynth(500, 0.001);
    machine::queueSegment(*synth, 3000, rate);
    const auto out = render(*synth, rate);
    EXPECT_NEAR(rms(out, rate / 4, 3 * rate / 4), machine::toneLevel / std::numbers::sqrt2, 0.01);
}

}  // namespace
