// The side tone on an audio device: key changes sound on their own sample, however the
// device's callbacks fall against them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "platform/input.h"
#include "platform/machine/machine.h"
#include "platform/machine/sound/sound.h"
#include "platform/machine/sound/synth.h"
#include "platform/sound.h"

namespace {

constexpr double rate = machine::audioRate;
constexpr std::size_t block = 256;

// A device the test pulls by hand: the clock stands where the test puts it.
struct DeviceBackend : machine::Backend {
    double t = 0;
    double now() override { return t; }
    double wallClock() override { return 0; }
    void waitUntil(double until) override { t = std::max(t, until); }
    void present(const std::uint8_t*) override {}
    bool hasAudioDevice() override { return true; }
    void audioOut(const float*, std::size_t) override {}
    bool clockMovesByItself() override { return true; }
};

struct KeyChange {
    double at;  // [s]
    bool down;
};

// Callbacks every block, each late by up to `jitter` and now and then by a spell of several
// milliseconds; the key changes happen between them, as the key sampling reads them.
std::vector<float> played(DeviceBackend& backend, const std::vector<KeyChange>& changes, double seconds,
                          double jitter) {
    std::mt19937 draw(7);
    std::uniform_real_distribution<double> late(0, jitter);
    std::vector<float> out;
    std::size_t next = 0;
    const int idle = platform::readKeyPort();
    for (std::int64_t k = 0; static_cast<double>(k * block) / rate < seconds; ++k) {
        const double due = static_cast<double>(k * block) / rate;
        const double spell = k % 97 >= 90 ? 0.004 : 0;
        const double at = due + late(draw) + spell;
        for (; next < changes.size() && changes[next].at < at; ++next) {
            backend.t = changes[next].at;
            machine::setKeyLine(machine::KeyLine::script, changes[next].down);
            platform::keyIsDown(idle);
            if (changes[next].down)
                platform::sideToneOn();
            else
                platform::sideToneOff();
        }
        backend.t = at;
        std::vector<float> part(block);
        machine::renderAudio(part.data(), part.size(), at);
        out.insert(out.end(), part.begin(), part.end());
    }
    return out;
}

// Starts and ends of the stretches of sound.
std::vector<std::pair<std::int64_t, std::int64_t>> tones(const std::vector<float>& out) {
    std::vector<std::pair<std::int64_t, std::int64_t>> found;
    for (std::int64_t i = 0; i < static_cast<std::int64_t>(out.size()); ++i) {
        if (out[i] == 0.0f) continue;
        if (!found.empty() && i - found.back().second < 48)
            found.back().second = i + 1;
        else
            found.push_back({i, i + 1});
    }
    return found;
}

TEST(SideToneDevice, KeyedElementsKeepTheirLengthsAndSpacingToTheSample) {
    // Dots, a dash and a tap, at moments that fall anywhere in a callback period.
    const double lengths[] = {0.060, 0.060, 0.180, 0.0123, 0.060, 0.0917};
    std::vector<KeyChange> changes;
    double at = 0.2013;
    for (double length : lengths) {
        changes.push_back({at, true});
        changes.push_back({at + length, false});
        at += length + 0.0737;
    }
    for (const double jitter : {0.0, 0.002}) {
        SCOPED_TRACE(jitter);
        DeviceBackend backend;
        machine::Config config;
        config.dataDir = ::testing::TempDir();
        machine::start(backend, config);
        platform::setSideTonePitch(1000);
        const auto heard = tones(played(backend, changes, at + 0.1, jitter));
        machine::stop();

        ASSERT_EQ(heard.size(), std::size(lengths));
        // Each stretch is its keyed length and the ramp's tail; each starts as far after the
        // first as its key change did. Within 3 samples (62 us): where the sine's first and
        // last samples near zero fall, and the estimate of a late device's clock.
        const std::int64_t tail = (heard[0].second - heard[0].first) - std::llround(lengths[0] * rate);
        EXPECT_GE(tail, machine::gateRampSamples - 2);
        EXPECT_LE(tail, machine::gateRampSamples + 1);
        for (std::size_t i = 0; i < heard.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_NEAR(heard[i].second - heard[i].first, std::llround(lengths[i] * rate) + tail, 3);
            EXPECT_NEAR(heard[i].first - heard[0].first,
                        std::llround((changes[2 * i].at - changes[0].at) * rate), 3);
        }
    }
}

TEST(SideToneDevice, AKeyChangeSoundsWithinTwoBlocksOfTheKey) {
    DeviceBackend backend;
    machine::Config config;
    config.dataDir = ::testing::TempDir();
    machine::start(backend, config);
    std::vector<float> part(block);
    for (int k = 0; k < 20; ++k) machine::renderAudio(part.data(), part.size(), k * double(block) / rate);
    // Between two callbacks the key goes down: it sounds in the next block but one at the
    // latest, and not before the next.
    const int idle = platform::readKeyPort();
    backend.t = 19.5 * double(block) / rate;
    machine::setKeyLine(machine::KeyLine::script, true);
    platform::keyIsDown(idle);
    platform::sideToneOn();
    const std::int64_t at = machine::audioStreamStats().lastSideToneSample;
    EXPECT_GE(at, machine::audioPosition());
    EXPECT_LT(at, machine::audioPosition() + 2 * static_cast<std::int64_t>(block));
    machine::stop();
}

// A page's audio thread that sounds the side tone itself: it gets each key change with its
// time and the pitch, and the blocks it pulls carry none of the tone.
struct SideToneBackend : DeviceBackend {
    struct Change {
        bool open;
        double at;
        double pitchHz;
    };
    std::vector<Change> changes;
    bool soundsSideTone() override { return true; }
    void sideTone(bool open, double at, double pitchHz) override { changes.push_back({open, at, pitchHz}); }
};

TEST(SideToneDevice, ABackendThatSoundsTheSideToneGetsEveryChangeAndTheBlocksCarryNone) {
    const std::vector<KeyChange> keyed = {{0.1013, true}, {0.1613, false}, {0.2211, true}, {0.4011, false}};
    SideToneBackend backend;
    machine::Config config;
    config.dataDir = ::testing::TempDir();
    machine::start(backend, config);
    platform::setSideTonePitch(700);
    const auto heard = tones(played(backend, keyed, 0.5, 0.001));
    machine::stop();

    EXPECT_TRUE(heard.empty());
    ASSERT_EQ(backend.changes.size(), keyed.size());
    for (std::size_t i = 0; i < keyed.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(backend.changes[i].open, keyed[i].down);
        EXPECT_DOUBLE_EQ(backend.changes[i].at, keyed[i].at);
        EXPECT_EQ(backend.changes[i].pitchHz, 700);
    }
}

}  // namespace
