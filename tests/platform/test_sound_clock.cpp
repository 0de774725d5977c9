// The sound operations on the virtual clock: the clock lands on segment ends, and what the
// machine hands to the backend is the synthesised sound, sample for sample.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/input.h"
#include "platform/machine/machine.h"
#include "platform/machine/sound/synth.h"
#include "platform/run.h"
#include "platform/sound.h"
#include "support/test_machine.h"
#include "support/wav_samples.h"

namespace {

constexpr double rate = 48000;

std::int64_t samplesOf(double ticks) { return std::llround(ticks / platform::clockTicksPerSecond * rate); }

std::int64_t samplePosition() { return std::llround(machine::now() * rate); }

TEST(SoundClock, SoundReturnsExactlyAtTheEndOfItsSegment) {
    TestMachine m;
    const std::int64_t start = samplePosition();
    platform::tone(950, 1);
    EXPECT_EQ(machine::now(), double(start + samplesOf(1)) / rate);
    platform::silence(3);
    platform::receiverNoise(60, 0.1);
    EXPECT_EQ(machine::now(), double(start + samplesOf(1) + samplesOf(3) + samplesOf(0.1)) / rate);
}

TEST(SoundClock, BeepIsAQuarterSecondWaitedFor) {
    TestMachine m;
    const std::int64_t start = samplePosition();
    platform::beep();
    EXPECT_EQ(machine::now(), double(start + 12000) / rate);
}

TEST(SoundClock, NoDurationTakesNoTime) {
    TestMachine m;
    const double before = machine::now();
    platform::tone(950, 0);
    EXPECT_EQ(machine::now(), before);
}

TEST(SoundClock, CapturedSoundHoldsTheSegmentsAndTheGatedSideTone) {
    TestMachine m;
    const auto wav = m.dataDir() / "capture.wav";
    m.backend().captureAudio(wav);
    const std::int64_t start = samplePosition();

    // As the key sampling does it: the click, then counted-loop ticks with the gate switched.
    const std::int64_t tick = samplesOf(1);
    platform::tone(950, 1);  // a dot
    platform::setSideTonePitch(1000);
    platform::tone(1000, 0.1);  // the click at the side tone's pitch
    const std::int64_t clickEnd = samplePosition();
    platform::countedLoop(250);  // 50 ms
    const std::int64_t gateOn = samplePosition();
    platform::sideToneOn();
    platform::countedLoop(500);
    const std::int64_t gateOff = samplePosition();
    platform::sideToneOff();
    platform::countedLoop(500);
    const std::int64_t end = samplePosition();
    m.backend().finishAudio();

    const auto samples = wavSamples(wav);
    ASSERT_EQ(std::int64_t(samples.size()), end - start);
    ASSERT_GT(gateOn, clickEnd + 2000);
    ASSERT_GT(gateOff, gateOn + 4000);
    const auto at = [&](std::int64_t position) { return samples[std::size_t(position - start)]; };
    const auto firstLoud = [&](std::int64_t from) {
        while (from < end && std::abs(at(from)) < 1000) ++from;
        return from;
    };

    EXPECT_LT(firstLoud(start) - start, machine::toneEdgeSamples);
    EXPECT_EQ(at(start + tick - 1), 0);
    // The side tone starts on the sample where it was switched on, and stops after the switch.
    for (std::int64_t p = clickEnd; p < gateOn; ++p) ASSERT_EQ(at(p), 0) << p - gateOn;
    EXPECT_LE(firstLoud(gateOn) - gateOn, machine::gateRampSamples);
    int sounding = 0;
    for (std::int64_t p = gateOn + 200; p < gateOff; ++p) sounding += at(p) != 0;
    EXPECT_GT(sounding, (gateOff - gateOn - 200) * 9 / 10);
    for (std::int64_t p = gateOff + machine::gateRampSamples; p < end; ++p)
        ASSERT_EQ(at(p), 0) << p - gateOff;
}

// Keying begun while a station sends is heard from its first press, not only once the
// station's character has ended; the over's reading then takes the press over as it sounds.
TEST(SoundClock, TheSideToneOfABreakInSoundsFromItsFirstPress) {
    TestMachine m;
    const auto wav = m.dataDir() / "capture.wav";
    m.backend().captureAudio(wav);
    const std::int64_t start = samplePosition();
    platform::setSideTonePitch(1000);
    platform::watchKeying(platform::readKeyPort());
    platform::silence(1);
    machine::setKeyLine(machine::KeyLine::script, true);
    const std::int64_t press = samplePosition();
    platform::silence(10);  // the rest of the station's character
    platform::endKeyingWatch();
    platform::sideToneOn();
    platform::countedLoop(500);
    machine::setKeyLine(machine::KeyLine::script, false);
    const std::int64_t release = samplePosition();
    platform::sideToneOff();
    platform::countedLoop(500);
    const std::int64_t end = samplePosition();
    m.backend().finishAudio();

    const auto samples = wavSamples(wav);
    ASSERT_EQ(std::int64_t(samples.size()), end - start);
    const auto at = [&](std::int64_t position) { return samples[std::size_t(position - start)]; };
    for (std::int64_t p = start; p < press; ++p) ASSERT_EQ(at(p), 0) << p - press;
    int sounding = 0;
    for (std::int64_t p = press + machine::gateRampSamples; p < release; ++p) sounding += at(p) != 0;
    EXPECT_GT(sounding, (release - press - machine::gateRampSamples) * 9 / 10);
    for (std::int64_t p = release + machine::gateRampSamples; p < end; ++p)
        ASSERT_EQ(at(p), 0) << p - release;
}

}  // namespace
