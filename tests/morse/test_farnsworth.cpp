// Farnsworth spacing: the characters keep the set speed, the gaps stretch until a text
// takes as long as at the overall speed chosen.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "morse/audio_machine.h"
#include "morse/sender.h"
#include "morse/tables.h"
#include "platform/machine/machine.h"
#include "platform/platform.h"
#include "state/core_state.h"

namespace {

// Sends the same text with and without an overall speed and compares the rendered sound. The total
// sample count shows how far the text was stretched, and the tone runs show that dots and dashes
// kept their length. Each sending has a machine of its own, stopped on return.
struct Heard {
    std::vector<SoundRun> runs;
    std::int64_t samples;
};

Heard sendAt(long cpm, double farnsworthWpm) {
    AudioMachine audio(12 * 3600);
    auto state = std::make_unique<CoreState>();
    CoreState& s = *state;
    loadMorseTables(s);
    s.soundMode = 3;
    s.toneFrequency = 700;
    s.sendSpeedCpm = cpm;
    s.sendDotUnit = 1000;
    machine::setBandSettings({platform::BandConditions::off, farnsworthWpm});
    sendMorse(s, calibrationText);
    return {nonZeroRuns(audio.backend.samples), static_cast<std::int64_t>(audio.backend.samples.size())};
}

TEST(Farnsworth, GapsStretchToTheOverallSpeedAndElementsStay) {
    // Five characters a minute make one WPM: 100 cpm is 20 WPM, twice the overall 10. 60 cpm is 12
    // WPM, so an overall 15 or 12 stretches nothing, and neither does 0.
    const struct {
        long cpm;
        double wpm;
        double slower;  // how much longer the text takes
    } cases[] = {{100, 10, 2}, {120, 8, 3}, {60, 15, 1}, {60, 12, 1}, {100, 0, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.wpm);
        const Heard plain = sendAt(c.cpm, 0);
        const Heard stretched = sendAt(c.cpm, c.wpm);
        EXPECT_NEAR(double(stretched.samples) / double(plain.samples), c.slower, 0.002);
        ASSERT_EQ(stretched.runs.size(), plain.runs.size());
        for (std::size_t i = 0; i < plain.runs.size(); ++i)
            ASSERT_EQ(stretched.runs[i].length, plain.runs[i].length);
    }
}

}  // namespace
