// The synthesiser on its own: exact segment lengths, soft edges, silence, noise and gates.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <vector>

#include "platform/machine/sound/synth.h"
#include "platform/sound.h"

namespace {

using machine::Synth;

// The tests work out expected lengths and steps from this rate themselves. At 18.2 ticks a second,
// one tick is 48000 / 18.2 = 2637.36 samples, rounded to 2637.
constexpr double rate = 48000;
// Being non-zero, it tells an absolute position from an offset: a 2637-sample segment queued on a
// fresh synth must end at 3637.
constexpr std::int64_t origin = 1000;  // the play position the tests start from

// Each call gives an independent synth with its play position at origin, so two runs of the same
// program can be compared from an identical start.
std::unique_ptr<Synth> freshSynth() {
    auto synth = std::make_unique<Synth>();
    machine::resetSynth(*synth, origin);
    return synth;
}

// Rendering moves the play position on by count, so a second call continues where the first ended.
// Index 0 of the result is the play position at the time of the call, not origin.
std::vector<float> render(Synth& synth, std::size_t count) {
    std::vector<float> out(count);
    machine::renderSynth(synth, out.data(), count);
    return out;
}

// Takes the half-open range [from, to), which must not be empty because the sum is divided by its
// length. A steady sine of level L gives L / sqrt(2).
double rms(const std::vector<float>& v, std::size_t from, std::size_t to) {
    double sum = 0;
    for (std::size_t i = from; i < to; ++i) sum += double(v[i]) * v[i];
    return std::sqrt(sum / double(to - from));
}

// A click shows up as a jump between neighbouring samples larger than the waveform itself would
// make, so the tests compare this with sineStep. Fewer than two samples give 0.
float maxStep(const std::vector<float>& v) {
    float step = 0;
    for (std::size_t i = 1; i < v.size(); ++i) step = std::max(step, std::abs(v[i] - v[i - 1]));
    return step;
}

// The largest sample-to-sample step of an undistorted sine at that level and pitch.
double sineStep(double level, double hz) { return level * 2 * std::numbers::pi * hz / rate; }

// Counts sign changes between neighbours that both lie in [from, to). Zero counts as positive, so
// a wave touching an exact zero on its way through is counted once.
int zeroCrossings(const std::vector<float>& v, std::size_t from, std::size_t to) {
    int n = 0;
    for (std::size_t i = from + 1; i < to; ++i)
        if ((v[i - 1] < 0) != (v[i] < 0)) ++n;
    return n;
}

TEST(SoundSynth, TicksBecomeRoundedSampleCounts) {
    const struct {
        double ticks;
        std::int64_t samples;
    } cases[] = {{0.1, 264}, {1, 2637}, {2.5, 6593}, {platform::clockTicksPerSecond, 48000}, {0, 0}, {-3, 0}};
    for (const auto& c : cases) EXPECT_EQ(machine::clockTicksToSamples(c.ticks), c.samples) << c.ticks;
}

TEST(SoundSynth, ToneFillsExactlyItsSamplesWithSoftEdges) {
    // 977 Hz keeps the sine off exact zeros next to the edges.
    const double hz = 977;
    for (double ticks : {0.1, 0.5, 1.0, 3.0, 7.5}) {
        SCOPED_TRACE(ticks);
        auto synth = freshSynth();
        const auto length = std::int64_t(std::llround(ticks / platform::clockTicksPerSecond * rate));
        const auto end = machine::queueSegment(*synth, hz, length);
        ASSERT_TRUE(end);
        EXPECT_EQ(*end, origin + length);

        const std::size_t tail = 500;
        const auto out = render(*synth, std::size_t(length) + tail);
        EXPECT_EQ(out[0], 0.0f);
        EXPECT_NE(out[1], 0.0f);
        EXPECT_NE(out[length - 2], 0.0f);
        EXPECT_EQ(out[length - 1], 0.0f);
        for (std::size_t i = std::size_t(length); i < out.size(); ++i) ASSERT_EQ(out[i], 0.0f) << i;

        EXPECT_LE(maxStep(out), 1.05 * sineStep(machine::toneLevel, hz));
        const float peak = std::abs(*std::max_element(out.begin(), out.end(), [](float a, float b) {
            return std::abs(a) < std::abs(b);
        }));
        EXPECT_LE(peak, machine::toneLevel);
        if (ticks >= 0.5) {
            EXPECT_GT(peak, 0.99 * machine::toneLevel);
        }
    }
}

TEST(SoundSynth, InaudiblePitchIsTimedSilence) {
    auto synth = freshSynth();
    const auto end = machine::queueSegment(*synth, machine::silentFrequencyHz, 2637);
    ASSERT_TRUE(end);
    EXPECT_EQ(*end, origin + 2637);
    const auto out = render(*synth, 3000);
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](float x) { return x == 0.0f; }));
}

TEST(SoundSynth, SegmentsAbutWithoutGapOrOverlap) {
    auto synth = freshSynth();
    // The letter A at one tick a unit: tone 1, silence 1, tone 3, silence 4.
    const struct {
        double hz;
        std::int64_t length;
    } program[] = {{950, 2637},
                   {machine::silentFrequencyHz, 2637},
                   {950, 7912},
                   {machine::silentFrequencyHz, 10549}};
    std::int64_t expectedStart = origin;
    std::vector<std::int64_t> starts;
    for (const auto& segment : program) {
        starts.push_back(expectedStart);
        const auto end = machine::queueSegment(*synth, segment.hz, segment.length);
        ASSERT_TRUE(end);
        EXPECT_EQ(*end, expectedStart + segment.length);
        expectedStart = *end;
    }
    const auto out = render(*synth, std::size_t(expectedStart - origin));
    const auto at = [&](std::int64_t position) { return out[std::size_t(position - origin)]; };

    // The dash begins right where the silence ends and sounds to the sample before the next.
    const std::int64_t dash = starts[2];
    EXPECT_EQ(at(dash - 1), 0.0f);
    EXPECT_EQ(at(dash), 0.0f);
    EXPECT_NE(at(dash + 1), 0.0f);
    EXPECT_NE(at(starts[3] - 2), 0.0f);
    EXPECT_EQ(at(starts[3] - 1), 0.0f);
    EXPECT_LE(maxStep(out), 1.05 * sineStep(machine::toneLevel, 950));
}

TEST(SoundSynth, SegmentAfterTheQueueRanDryStartsAtThePlayPosition) {
    auto synth = freshSynth();
    ASSERT_TRUE(machine::queueSegment(*synth, 950, 100));
    // The 100-sample segment is over after 100 of these 350 samples. The next one must count from
    // the play position, 1350, and end at 1750; counting from the old segment's end would give
    // 1500, partly in the past.
    render(*synth, 350);
    const auto end = machine::queueSegment(*synth, 950, 400);
    ASSERT_TRUE(end);
    EXPECT_EQ(*end, origin + 350 + 400);
}

TEST(SoundSynth, EmptySegmentTakesNoTimeAndAFullQueueRefuses) {
    auto synth = freshSynth();
    // A zero-length segment succeeds and takes no slot either: the loop below can still queue the
    // full capacity.
    const auto empty = machine::queueSegment(*synth, 950, 0);
    ASSERT_TRUE(empty);
    EXPECT_EQ(*empty, origin);

    for (std::size_t i = 0; i < machine::synthQueueCapacity; ++i)
        ASSERT_TRUE(machine::queueSegment(*synth, 950, 1)) << i;
    EXPECT_FALSE(machine::queueSegment(*synth, 950, 1));
    // One sample finishes the first one-sample segment and frees its slot. The new segment then
    // joins the end of the queue, and the refused one has left no time behind.
    render(*synth, 1);
    const auto end = machine::queueSegment(*synth, 950, 1);
    ASSERT_TRUE(end);
    EXPECT_EQ(*end, origin + std::int64_t(machine::synthQueueCapacity) + 1);
}

TEST(SoundSynth, NoiseIsAQuietContinuousRasp) {
    auto synth = freshSynth();
    // Listening: 60 Hz and 50 Hz of 0.1 tick each, back to back.
    const int segments = 40;
    const std::int64_t length = 264;
    // Nothing is rendered while queueing, so the queue has to hold all 40 segments at once.
    for (int i = 0; i < segments; ++i) ASSERT_TRUE(machine::queueSegment(*synth, i % 2 ? 50 : 60, length));
    const std::size_t total = std::size_t(segments * length);
    const auto out = render(*synth, total + 1000);

    // Leaves out 500 samples at either end so that the fades do not lower the average.
    const double noise = rms(out, 500, total - 500);
    EXPECT_GT(noise, 0.0);
    // Less than a quarter of the RMS of a full-level tone, whose RMS is toneLevel / sqrt(2).
    EXPECT_LT(noise, 0.25 * machine::toneLevel / std::sqrt(2.0));

    // The gate never closes between segments, and the level holds across every boundary.
    const std::size_t ramp = machine::gateRampSamples;
    for (std::size_t i = ramp; i < total; ++i) ASSERT_NE(out[i], 0.0f) << i;
    // Windows of 480 samples, 10 ms, are longer than a 264-sample segment, so each one takes in a
    // boundary. A dip there would pull its level down.
    for (std::size_t start = ramp; start + 480 <= total; start += 480)
        EXPECT_GT(rms(out, start, start + 480), 0.4 * noise) << start;

    // Faded in at the start, faded out after the last segment.
    EXPECT_LT(std::abs(out[0]), 1e-3);
    // The first millisecond has to be well below the average, which shows a fade and not a sudden
    // start.
    EXPECT_LT(rms(out, 0, 48), 0.5 * noise);
    for (std::size_t i = total + ramp; i < out.size(); ++i) ASSERT_EQ(out[i], 0.0f) << i;
}

TEST(SoundSynth, GatesRampOnAndOffAtTheirPitch) {
    const struct {
        const char* name;
        // A pointer to member lets the loop open and close the gate named in the table row.
        machine::SynthGate Synth::*gate;
        double hz;
    } gates[] = {{"side tone", &Synth::sideTone, 1000}};
    for (const auto& g : gates) {
        SCOPED_TRACE(g.name);
        auto synth = freshSynth();
        synth->sideTonePitch = 1000;
        ((*synth).*g.gate).open = true;
        const auto on = render(*synth, 24000);
        ((*synth).*g.gate).open = false;
        // Continues from the open gate's level and phase, so the ramp down starts from a sounding
        // tone.
        const auto off = render(*synth, 1000);

        EXPECT_LT(std::abs(on[0]), 1e-3);
        // Full level once the ramp is through: within a few milliseconds of the gate opening.
        const float steady = *std::max_element(on.begin() + machine::gateRampSamples, on.begin() + 2000);
        EXPECT_NEAR(steady, machine::gateToneLevel, 0.01);
        // Half a second, two zero crossings a cycle.
        EXPECT_NEAR(zeroCrossings(on, 0, on.size()), g.hz, 2);
        EXPECT_LE(maxStep(on), 1.05 * sineStep(machine::gateToneLevel, g.hz));
        EXPECT_LE(maxStep(off), 1.05 * sineStep(machine::gateToneLevel, g.hz));
        // Once the ramp is through, the output is exactly zero, not merely quiet.
        for (std::size_t i = machine::gateRampSamples; i < off.size(); ++i) ASSERT_EQ(off[i], 0.0f) << i;
    }
}

// The peak of each cycle of a 1000 Hz tone in [from, to).
std::vector<float> cyclePeaks(const std::vector<float>& v, std::size_t from, std::size_t to) {
    std::vector<float> peaks;
    // At 1000 Hz a cycle is 48 samples. An incomplete cycle at the end is dropped, as its peak
    // could be missing and look like a dip.
    for (std::size_t i = from; i + 48 <= to; i += 48) {
        float peak = 0;
        for (std::size_t j = i; j < i + 48; ++j) peak = std::max(peak, std::abs(v[j]));
        peaks.push_back(peak);
    }
    return peaks;
}

TEST(SoundSynth, KeyChangesOpenAndCloseTheSideToneOnTheirOwnSamples) {
    // Changes due inside a block, one already past, and a close stamped before the open
    // it follows (it waits for the open).
    const auto program = [](Synth& synth) {
        synth.sideTonePitch = 1000;
        // In buffer indexes: open at 1000, close at 3880, open at 5000, and a close stamped 4000.
        // Changes apply in the order they were given, so that close takes effect at 5000 and
        // cancels the open.
        machine::changeSideToneAt(synth, origin + 1000, true);
        machine::changeSideToneAt(synth, origin + 3880, false);
        machine::changeSideToneAt(synth, origin + 5000, true);
        machine::changeSideToneAt(synth, origin + 4000, false);
    };
    auto whole = freshSynth();
    program(*whole);
    const auto out = render(*whole, 8000);
    for (std::size_t i = 0; i <= 1000; ++i) ASSERT_EQ(out[i], 0.0f) << i;
    EXPECT_NE(out[1002], 0.0f);
    // The last open is closed again on its own sample: nothing sounds.
    for (std::size_t i = 3880 + machine::gateRampSamples; i < out.size(); ++i) ASSERT_EQ(out[i], 0.0f) << i;

    auto chunked = freshSynth();
    program(*chunked);
    std::vector<float> got;
    while (got.size() < out.size()) {
        // Blocks of 256 put the changes in mid-block: 1000 is 232 samples into the fourth. 32
        // blocks give 8192 samples, and the surplus is cut before comparing.
        const auto part = render(*chunked, 256);
        got.insert(got.end(), part.begin(), part.end());
    }
    got.resize(out.size());
    EXPECT_EQ(got, out);

    auto late = freshSynth();
    render(*late, 500);
    // Stamped 1100 when the play position is already 1500: the change applies at once instead of
    // being dropped.
    machine::changeSideToneAt(*late, origin + 100, true);
    EXPECT_NE(render(*late, 3)[2], 0.0f);
}

TEST(SoundSynth, KeyedDuringTheClickTheSideToneAddsToItWithoutBeating) {
    // Anywhere in the click that opens an over, the element sounds at least at the side
    // tone's full level from the end of its ramp on: no dip, and no step.
    for (const std::int64_t keyedAt : {0, 24, 72, 100, 150, 250}) {
        // The click is 264 samples long, so these points run from its first sample to 14 before
        // its end, where the side tone ramps up while the click fades.
        SCOPED_TRACE(keyedAt);
        auto synth = freshSynth();
        synth->sideTonePitch = 1000;
        ASSERT_TRUE(machine::queueSegment(*synth, 1000, 264));
        machine::changeSideToneAt(*synth, origin + keyedAt, true);
        const auto out = render(*synth, 2000);
        for (float peak : cyclePeaks(out, keyedAt + machine::gateRampSamples, out.size())) {
            // Two tones of equal pitch in opposite phase would partly cancel. Staying at the side
            // tone's level shows that they run in step and add up.
            EXPECT_GE(peak, 0.99 * machine::gateToneLevel);
            EXPECT_LE(peak, machine::gateToneLevel + machine::toneLevel);
        }
        EXPECT_LE(maxStep(out), 1.05 * sineStep(machine::toneLevel + machine::gateToneLevel, 1000));
    }
}

TEST(SoundSynth, SkippingSamplesMovesOnAsRenderingThem) {
    // Segments and key changes in the skipped span; what follows sounds as after rendering.
    const auto program = [](Synth& synth) {
        synth.sideTonePitch = 1000;
        ASSERT_TRUE(machine::queueSegment(synth, 1000, 500));
        ASSERT_TRUE(machine::queueSegment(synth, 60, 700));
        ASSERT_TRUE(machine::queueSegment(synth, machine::silentFrequencyHz, 300));
        machine::changeSideToneAt(synth, origin + 100, true);
        machine::changeSideToneAt(synth, origin + 400, false);
        machine::changeSideToneAt(synth, origin + 1800, true);
    };
    auto rendered = freshSynth();
    program(*rendered);
    render(*rendered, 2000);
    auto skipped = freshSynth();
    program(*skipped);
    machine::skipSynth(*skipped, 2000);
    EXPECT_EQ(skipped->position, rendered->position);
    EXPECT_EQ(skipped->count, rendered->count);
    EXPECT_EQ(skipped->sideToneChangeCount, rendered->sideToneChangeCount);
    EXPECT_EQ(skipped->sideTone.open, rendered->sideTone.open);
    EXPECT_EQ(skipped->sideTone.level, rendered->sideTone.level);
    for (auto* synth : {rendered.get(), skipped.get()}) {
        machine::changeSideToneAt(*synth, synth->position, false);
        ASSERT_TRUE(machine::queueSegment(*synth, 950, 1000));
    }
    // Once the side tone has ramped down (its phase is not kept while skipping).
    const auto afterRendering = render(*rendered, 2000);
    const auto afterSkipping = render(*skipped, 2000);
    EXPECT_TRUE(std::equal(afterSkipping.begin() + machine::gateRampSamples, afterSkipping.end(),
                           afterRendering.begin() + machine::gateRampSamples));
    EXPECT_NE(*std::max_element(afterSkipping.begin(), afterSkipping.end()), 0.0f);
}

TEST(SoundSynth, TheBuzzerSoundsExactlyItsSpanWithItsEdgesInside) {
    auto synth = freshSynth();
    // Start and end are absolute play positions, the end exclusive. In the buffer the buzzer
    // covers 1000 to 24999, with a zero sample at either edge.
    synth->buzzerStart = synth->position + 1000;
    synth->buzzerEnd = synth->buzzerStart + 24000;
    const auto out = render(*synth, 30000);
    for (std::size_t i = 0; i <= 1000; ++i) ASSERT_EQ(out[i], 0.0f) << i;
    for (std::size_t i = 1001; i < 1000 + 24000 - 1; ++i) ASSERT_NE(out[i], 0.0f) << i;
    for (std::size_t i = 1000 + 24000 - 1; i < out.size(); ++i) ASSERT_EQ(out[i], 0.0f) << i;
    const float steady = *std::max_element(out.begin() + 2000, out.begin() + 3000);
    EXPECT_NEAR(steady, machine::gateToneLevel, 0.01);
    // Over half a second, two crossings a cycle make the count equal to the pitch in hertz.
    EXPECT_NEAR(zeroCrossings(out, 1000, 1000 + 24000), machine::buzzerHz, 2);
    EXPECT_LE(maxStep(out), 1.05 * sineStep(machine::gateToneLevel, machine::buzzerHz));
}

TEST(SoundSynth, SideToneAtAnInaudiblePitchIsSilent) {
    auto synth = freshSynth();
    synth->sideTonePitch = 30000;
    // An open gate alone makes no sound: a pitch above half the sample rate silences the side tone
    // as it does a segment.
    synth->sideTone.open = true;
    const auto out = render(*synth, 2000);
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](float x) { return x == 0.0f; }));
}

TEST(SoundSynth, EverythingAtOnceStaysBelowFullScale) {
    auto synth = freshSynth();
    synth->sideTone.open = true;
    // An absolute position, so the buzzer lasts until buffer index 59000. The segments total 20 *
    // (264 + 2637) = 58020 samples, so it overlaps them to their end.
    synth->buzzerEnd = 60000;
    for (int i = 0; i < 20; ++i) {
        ASSERT_TRUE(machine::queueSegment(*synth, 60, 264));
        ASSERT_TRUE(machine::queueSegment(*synth, 1003, 2637));
    }
    const auto out = render(*synth, 60000);
    // Float samples reach full scale at 1.0, and a sum of sources beyond it would be clipped.
    for (float x : out) ASSERT_LT(std::abs(x), 1.0f);
}

TEST(SoundSynth, RenderingInOddChunksGivesTheSameSamples) {
    const auto program = [](Synth& synth) {
        synth.sideTonePitch = 1000;
        synth.sideTone.open = true;
        const double pitches[] = {950, machine::silentFrequencyHz, 60,   50, 60,
                                  977, machine::silentFrequencyHz, 2000, 50};
        for (int i = 0; i < 30; ++i) ASSERT_TRUE(machine::queueSegment(synth, pitches[i % 9], 97 + 131 * i));
    };
    auto whole = freshSynth();
    program(*whole);
    const auto expected = render(*whole, 80000);

    auto chunked = freshSynth();
    program(*chunked);
    std::vector<float> got;
    const std::size_t sizes[] = {1, 7, 255, 256, 13, 1023, 2, 300};
    for (std::size_t i = 0; got.size() < expected.size(); ++i) {
        const std::size_t n = std::min(sizes[i % 8], expected.size() - got.size());
        const auto part = render(*chunked, n);
        got.insert(got.end(), part.begin(), part.end());
    }
    EXPECT_EQ(got, expected);
}

}  // namespace

// What a page may stop its sound for: the noise alone, never a tone still to come.
TEST(SoundSynth, OnlyNoiseAheadUntilAToneTheSideToneOrTheBuzzerIsDue) {
    const struct {
        const char* what;
        void (*set)(Synth&);
        bool onlyNoise;
    } cases[] = {
        {"nothing queued", [](Synth&) {}, true},
        {"noise and silence queued",
         [](Synth& s) {
             machine::queueSegment(s, 50, 480);
             machine::queueSegment(s, machine::silentFrequencyHz, 480);
         },
         true},
        {"a tone after the noise",
         [](Synth& s) {
             machine::queueSegment(s, 50, 4800);
             machine::queueSegment(s, 700, 480);
         },
         false},
        {"the side tone opening later", [](Synth& s) { machine::changeSideToneAt(s, origin + 4800, true); },
         false},
        {"the buzzer due",
         [](Synth& s) {
             s.buzzerStart = origin + 100;
             s.buzzerEnd = origin + 600;
         },
         false},
        {"a read-out tone to come",
         [](Synth& s) {
             s.readOut.tones = {{origin + 100, 480}};
         },
         false},
        {"a read-out tone over",
         [](Synth& s) {
             s.readOut.tones = {{origin - 600, 480}};
         },
         true},
    };
    for (const auto& c : cases) {
        auto synth = freshSynth();
        c.set(*synth);
        EXPECT_EQ(machine::onlyNoiseAhead(*synth), c.onlyNoise) << c.what;
    }
}
