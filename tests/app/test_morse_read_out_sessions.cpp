// The read-outs keyed in Morse: heard at their own pitch, away from the stations', at the
// speed the player chose, and cut off by a key press.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

#include "platform/machine/machine.h"
#include "support/game_session.h"
#include "support/wav_samples.h"

namespace {

constexpr double rate = machine::audioRate;
constexpr std::size_t frame = 240;  // 5 ms

// The level of one frequency in a frame of samples (Goertzel), against full scale.
double level(const std::vector<std::int16_t>& samples, std::size_t from, double hz) {
    const double k = 2 * std::cos(2 * std::numbers::pi * hz / rate);
    double s1 = 0, s2 = 0;
    for (std::size_t i = from; i < from + frame && i < samples.size(); ++i) {
        const double s0 = samples[i] / 32768.0 + k * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    return std::sqrt(std::max(s1 * s1 + s2 * s2 - k * s1 * s2, 0.0)) / (frame / 2.0);
}

struct Heard {
    std::vector<double> runsMs;  // each tone's length, as frames heard at the pitch
    double lastEndSeconds = 0;   // where the last tone ended
};

// The tones at `hz` between two times of the session.
Heard tonesAt(const std::vector<std::int16_t>& samples, double hz, double fromSeconds, double toSeconds) {
    Heard heard;
    double run = 0;
    const auto end = std::min(samples.size(), static_cast<std::size_t>(toSeconds * rate));
    for (auto i = static_cast<std::size_t>(fromSeconds * rate); i + frame <= end; i += frame) {
        if (level(samples, i, hz) > 0.1) {
            run += frame / rate * 1000;
            heard.lastEndSeconds = (i + frame) / rate;
        } else if (run > 0) {
            heard.runsMs.push_back(run);
            run = 0;
        }
    }
    return heard;
}

// The date question keyed at the pitch for three seconds, then cut off by the key going down
// for a second.
const char* const script = R"velk(
until said "Play on this date and hour? (Y/N)"
wait 3
keydown
wait 1
keyup
press Y
until said "What is your call sign?"
wait 1
)velk";

TEST(MorseReadOutSessions, KeyedAtTheirPitchAndSpeedAndCutOffByAKey) {
    const struct {
        int wpm;
        double dotMs;
    } speeds[] = {{20, 60}, {12, 100}};
    for (const auto& speed : speeds) {
        SCOPED_TRACE(speed.wpm);
        GameSession game("morse-read-out");
        const std::string wav = (game.dir() / "session.wav").string();
        ASSERT_EQ(game.run(script, "2026-12-20 10:15:00",
                           "--language en --read-out morse --read-out-wpm " + std::to_string(speed.wpm) +
                               " --wav " + wav),
                  0)
            << game.read("output.txt");
        const std::vector<std::int16_t> samples = wavSamples(wav);
        ASSERT_GT(samples.size(), 4 * rate);
        const Heard readOut = tonesAt(samples, 600, 0, 3);
        ASSERT_GT(readOut.runsMs.size(), 5u);
        // Its dots are the chosen speed's, its dashes three of them.
        const auto [shortest, longest] = std::minmax_element(readOut.runsMs.begin(), readOut.runsMs.end());
        EXPECT_NEAR(*shortest, speed.dotMs, 10);
        EXPECT_NEAR(*longest, 3 * speed.dotMs, 15);
        // Nothing of it at a station's pitch.
        EXPECT_TRUE(tonesAt(samples, 975, 0, 3).runsMs.empty());
        // The key going down at 3 s cuts it off within its element.
        const Heard after = tonesAt(samples, 600, 3 + 3 * speed.dotMs / 1000 + 0.01, 4);
        EXPECT_TRUE(after.runsMs.empty() && after.lastEndSeconds == 0) << after.lastEndSeconds;
        // The next read-out is keyed once the key has rested.
        EXPECT_FALSE(tonesAt(samples, 600, 4, 6).runsMs.empty());
    }
}

}  // namespace
