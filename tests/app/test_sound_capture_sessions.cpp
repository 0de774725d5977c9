// A headless session renders its sound only when it writes a WAV: with or without one, the
// game runs to the same times and the transcript is the same, byte for byte.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/game_session.h"

namespace {

// A station's CQ, the operator's call, the station's answer, and the noise between.
const std::string contact = standardOpening() + R"velk(until sent "{DX} !"
until quiet
morse 20 "{DX} DE JA1ABC K" wordgap 12
until sent "JA1ABC DE {DX}  "
wait 3
)velk";

TEST(SoundCaptureSessions, ASessionWithoutAWavRunsAsOneWithIt) {
    GameSession game("sound-capture");
    ASSERT_EQ(game.run(contact), 0) << game.read("output.txt");
    const std::string silent = game.read("transcript.txt");
    std::filesystem::remove_all(game.dir() / "data");
    std::filesystem::create_directories(game.dir() / "data");
    const std::string wav = (game.dir() / "session.wav").string();
    ASSERT_EQ(game.run(contact, "2026-12-20 10:15:00", "--wav " + wav), 0) << game.read("output.txt");
    EXPECT_EQ(game.read("transcript.txt"), silent);
    // The WAV holds the whole session: far more than its header.
    EXPECT_GT(std::filesystem::file_size(wav), 48000u * 2 * 10);
}

}  // namespace
