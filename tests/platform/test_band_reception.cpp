// What the band adds to the synthesiser's tones: the noise floor and its crashes, a station's
// level and fading, a neighbour of its own, and a mix that never reaches full scale.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <vector>

#include "platform/machine/reception.h"
#include "platform/machine/synth.h"

namespace {

using machine::Synth;

constexpr std::int64_t rate = machine::audioRate;
const double toneRms = machine::toneLevel / std::numbers::sqrt2;

std::unique_ptr<Synth> freshSynth() {
    auto synth = std::make_unique<Synth>();
    machine::resetSynth(*synth, 0);
    return synth;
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

double peak(const std::vector<float>& v) {
    float p = 0;
    for (float x : v) p = std::max(p, std::abs(x));
    return p;
}

platform::ReceiverNoise floorOnly(double floorRms) {
    platform::ReceiverNoise n;
    n.floorRms = floorRms;
    n.seed = 12345;
    return n;
}

TEST(BandReception, WithoutConditionsASilenceIsExactlyZero) {
    auto synth = freshSynth();
    machine::queueSegment(*synth, 30000, rate);
    const auto out = render(*synth, rate);
    EXPECT_EQ(peak(out), 0);
}

TEST(BandReception, NoiseFloorHasTheLevelAskedForUnderSilenceAndTone) {
    for (const double floor : {0.01, 0.04, 0.12}) {
        SCOPED_TRACE(floor);
        auto synth = freshSynth();
        machine::setNoise(synth->receiverNoise, floorOnly(floor), 0);
        machine::queueSegment(*synth, 30000, 2 * rate);
        const auto out = render(*synth, 2 * rate);
        // The filter settles within a few milliseconds; a second of noise measures within 5 %.
        EXPECT_NEAR(rms(out, rate / 2, 2 * rate) / (floor * toneRms), 1, 0.05);
    }
    // Under a station whose gain makes 20 dB over the floor, tone and noise add as powers.
    auto synth = freshSynth();
    machine::setNoise(synth->receiverNoise, floorOnly(0.03), 0);
    synth->path.gain = 0.3;
    machine::queueSegment(*synth, 800, 2 * rate);
    const auto out = render(*synth, 2 * rate);
    const double measured = rms(out, rate / 2, 2 * rate);
    const double expected = std::hypot(0.3 * toneRms, 0.03 * toneRms);
    EXPECT_NEAR(measured / expected, 1, 0.02);
}

// The envelope of a long tone in 50 ms blocks.
std::vector<double> envelope(const std::vector<float>& v) {
    std::vector<double> blocks;
    const std::size_t block = rate / 20;
    for (std::size_t i = 0; i + block <= v.size(); i += block) blocks.push_back(rms(v, i, i + block));
    return blocks;
}

TEST(BandReception, FadingIsASlowEnvelopeOfItsPeriodAndDepth) {
    const struct { double depth, periodSeconds; } cases[] = {{0.3, 8}, {0.7, 17}, {0.85, 31}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.periodSeconds);
        auto synth = freshSynth();
        synth->path.fadeDepth = c.depth;
        synth->path.fadePeriodSeconds = c.periodSeconds;
        synth->path.fadePhase = 1;
        const auto length = static_cast<std::int64_t>(2 * c.periodSeconds * rate);
        machine::queueSegment(*synth, 800, length);
        const auto blocks = envelope(render(*synth, length));
        const auto [low, high] = std::minmax_element(blocks.begin() + 1, blocks.end() - 1);
        EXPECT_NEAR(*low / *high, 1 - c.depth, 0.02);
        EXPECT_NEAR(*high / toneRms, 1, 0.02);
        // The dips repeat at the period: the deepest block of the second period lies one
        // period after the deepest of the first.
        const std::size_t perPeriod = blocks.size() / 2;
        const auto first = std::min_element(blocks.begin(), blocks.begin() + perPeriod);
        const auto second = std::min_element(blocks.begin() + perPeriod, blocks.end());
        EXPECT_NEAR(double(second - first) / 20, c.periodSeconds, 0.1);
    }
}

TEST(BandReception, PolarFlutterIsQuickAndOnTopOfTheFading) {
    auto synth = freshSynth();
    synth->path.flutterDepth = 0.3;
    synth->path.flutterHz = 5;
    machine::queueSegment(*synth, 800, 4 * rate);
    const auto out = render(*synth, 4 * rate);
    // 10 ms blocks see the flutter: five dips a second, each 30 % deep.
    std::vector<double> blocks;
    for (std::size_t i = 0; i + rate / 100 <= out.size(); i += rate / 100)
        blocks.push_back(rms(out, i, i + rate / 100));
    const auto [low, high] = std::minmax_element(blocks.begin() + 1, blocks.end() - 1);
    EXPECT_NEAR(*low / *high, 0.7, 0.03);
    int dips = 0;
    for (std::size_t i = 1; i + 1 < blocks.size(); ++i)
        if (blocks[i] < blocks[i - 1] && blocks[i] <= blocks[i + 1] && blocks[i] < 0.8 * *high) ++dips;
    EXPECT_EQ(dips, 20);
}

TEST(BandReception, CrashesComeAtTheirRateAndRiseWellOverTheFloor) {
    auto synth = freshSynth();
    platform::ReceiverNoise noise = floorOnly(0.03);
    noise.crashesPerMinute = 30;
    noise.crashRms = 0.03 * 10;
    machine::setNoise(synth->receiverNoise, noise, 0);
    const std::int64_t seconds = 120;
    machine::queueSegment(*synth, 30000, seconds * rate);
    const auto out = render(*synth, seconds * rate);
    // A crash shows as 10 ms blocks far over the floor; loud blocks less than 40 ms apart
    // belong to one crash.
    int crashes = 0;
    int quietBlocks = 4;
    const std::size_t block = rate / 100;
    for (std::size_t i = 0; i + block <= out.size(); i += block) {
        const bool loud = rms(out, i, i + block) > 3 * 0.03 * toneRms;
        if (loud && quietBlocks >= 4) ++crashes;
        quietBlocks = loud ? 0 : quietBlocks + 1;
    }
    // 60 expected; the bursts and the weaker crashes make it vary.
    EXPECT_GT(crashes, 40);
    EXPECT_LT(crashes, 85);
}

int zeroCrossings(const std::vector<float>& v, std::size_t from, std::size_t to) {
    int n = 0;
    for (std::size_t i = from + 1; i < to; ++i)
        if ((v[i - 1] < 0) != (v[i] < 0)) ++n;
    return n;
}

TEST(BandReception, ANeighbourKeysAtItsOwnPitchAndTimesBesideTheQueue) {
    auto synth = freshSynth();
    // The station on the frequency sends a long tone at 1000 Hz; the neighbour's tone comes
    // half a second in, at 600 Hz, and the gain it asked for is kept to two thirds.
    machine::queueSegment(*synth, 30000, rate / 2);
    platform::NeighbourKeying keying;
    keying.pitchHz = 600;
    keying.path.gain = 1;
    keying.tones = {{0.25, 0.1}, {0.2, 0.3}};  // the second starts when the first has ended
    machine::setNeighbourVoice(synth->neighbour, keying, 0);
    const auto out = render(*synth, rate);
    const auto second = [](double s) { return static_cast<std::size_t>(s * rate); };
    EXPECT_EQ(peak(std::vector<float>(out.begin(), out.begin() + second(0.25))), 0);
    // 600 Hz: 1200 zero crossings a second, inside the tones' flat middle.
    EXPECT_NEAR(zeroCrossings(out, second(0.26), second(0.34)), 0.08 * 1200, 2);
    EXPECT_NEAR(rms(out, second(0.26), second(0.34)) / toneRms, 2.0 / 3, 0.01);
    // The second tone waits for the first: 0.35 to 0.65 s.
    EXPECT_NEAR(zeroCrossings(out, second(0.36), second(0.64)), 0.28 * 1200, 2);
    EXPECT_EQ(peak(std::vector<float>(out.begin() + second(0.66), out.end())), 0);
}

TEST(BandReception, TheLoudestMixStaysBelowFullScale) {
    auto synth = freshSynth();
    platform::ReceiverNoise noise = floorOnly(0.25);
    noise.crashesPerMinute = 600;
    noise.crashRms = 5;
    machine::setNoise(synth->receiverNoise, noise, 0);
    synth->path.gain = 1;
    platform::NeighbourKeying neighbour;
    neighbour.pitchHz = 720;
    neighbour.path.gain = 1;
    neighbour.tones = {{0, 10}};
    machine::setNeighbourVoice(synth->neighbour, neighbour, 0);
    synth->sideTone.open = true;
    synth->sideTonePitch = 700;
    machine::queueSegment(*synth, 700, 10 * rate);
    const auto out = render(*synth, 10 * rate);
    EXPECT_LT(peak(out), 0.96);
    EXPECT_GT(peak(out), 0.75);
}

}  // namespace
