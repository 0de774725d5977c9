// Farnsworth spacing: the characters keep the stations' speed, the gaps stretch until the
// standard word takes as long as at the overall speed chosen.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "morse/audio_machine.h"
#include "morse/sender.h"
#include "platform/machine/machine.h"
#include "platform/sound.h"
#include "state/core_state.h"
#include "support/morse_tables.h"

namespace {

// Sends the same text with and without an overall speed and compares the rendered sound. The total
// sample count shows how far the text was stretched, and the tone runs show that dots and dashes
// kept their length. Each sending has a machine of its own, stopped on return.
struct Heard {
    std::vector<SoundRun> runs;
    std::int64_t samples;
};

// The text sent at a dot unit of sendDotUnit (1000: one clock tick, 54.9 ms, about 21.8
// words a minute of characters).
Heard sendAt(int dotUnit, double farnsworthWpm, const char* text) {
    AudioMachine audio(12 * 3600);
    auto state = std::make_unique<CoreState>();
    CoreState& s = *state;
    s.data = &builtMorseTables();
    s.soundMode = 3;
    s.toneFrequency = 700;
    s.sendSpeedCpm = 60;
    s.sendDotUnit = dotUnit;
    s.bandSettings = {BandConditions::off, farnsworthWpm};
    sendMorse(s, text);
    return {nonZeroRuns(audio.backend.samples), static_cast<std::int64_t>(audio.backend.samples.size())};
}

// The overall speed is the standard word's: PARIS and its word space take 60/N seconds at N
// words a minute. The stations' own letter and word gaps (4 and 11 dot lengths) already
// slow them to 50/58 of their character speed, so a stretch starts below that.
TEST(Farnsworth, GapsStretchUntilTheStandardWordTakesItsTimeAndElementsStay) {
    const struct {
        int dotUnit;
        double wpm;
        double wordSeconds;
    } cases[] = {
        {1000, 10, 6},
        {1000, 5, 12},
        {1000, 18, 60.0 / 18},
        {1000, 20, 58 / platform::clockTicksPerSecond},
        {1000, 0, 58 / platform::clockTicksPerSecond},
        {2000, 5, 12},
        {2000, 10, 116 / platform::clockTicksPerSecond},
        {1250, 12, 60.0 / 12},
    };
    const char* const words = "PARIS PARIS PARIS ";
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dotUnit << " at " << c.wpm);
        const Heard plain = sendAt(c.dotUnit, 0, words);
        const Heard stretched = sendAt(c.dotUnit, c.wpm, words);
        EXPECT_NEAR(double(stretched.samples) / machine::audioRate / 3, c.wordSeconds, 0.01);
        ASSERT_EQ(stretched.runs.size(), plain.runs.size());
        for (std::size_t i = 0; i < plain.runs.size(); ++i)
            ASSERT_EQ(stretched.runs[i].length, plain.runs[i].length);
    }
}

}  // namespace
