// The clock the game shows and plays by, on the real binary without a start time given:
// Japanese time whatever the computer's zone, or the computer's own with --local-time.
#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "support/game_session.h"

namespace {

const std::string titleOnly = untilDateQuestion + "end\n";

// The title screen's date and hour line for the epoch second t shifted by offsetHours.
std::string dateLine(std::time_t t, int offsetHours) {
    const std::time_t shifted = t + offsetHours * 3600;
    std::tm f{};
    gmtime_r(&shifted, &f);
    auto number = [](int n) { return " " + std::to_string(n) + " "; };
    return "今日は" + number(f.tm_year + 1900) + "年" + number(f.tm_mon + 1) + "月" + number(f.tm_mday) +
           "日　 現在の時刻は " + number(f.tm_hour) + "時";
}

// Whether the screen the transcript ends with shows the clock at offsetHours from UTC, at a
// moment between before and after.
bool showsClock(const std::string& transcript, std::time_t before, std::time_t after, int offsetHours) {
    const std::string screen = transcript.substr(transcript.rfind("SCREEN"));
    return screen.find(dateLine(before, offsetHours)) != std::string::npos ||
           screen.find(dateLine(after, offsetHours)) != std::string::npos;
}

}  // namespace

TEST(ClockSessions, TheClockIsJapaneseTimeWhateverTheComputersZone) {
    GameSession session("core-jst");
    // Fourteen hours from Japan: every hour and most dates differ.
    const std::time_t before = std::time(nullptr);
    ASSERT_EQ(session.runWith(titleOnly, "", "TZ=EST5"), 0) << session.read("transcript.txt");
    const std::time_t after = std::time(nullptr);
    EXPECT_TRUE(showsClock(session.read("transcript.txt"), before, after, 9))
        << session.read("transcript.txt");
}

TEST(ClockSessions, LocalTimeOptionPlaysByTheComputersClock) {
    GameSession session("core-local-time");
    const std::time_t before = std::time(nullptr);
    ASSERT_EQ(session.runWith(titleOnly, "--local-time", "TZ=EST5"), 0) << session.read("transcript.txt");
    const std::time_t after = std::time(nullptr);
    EXPECT_TRUE(showsClock(session.read("transcript.txt"), before, after, -5))
        << session.read("transcript.txt");
}

TEST(ClockSessions, StartTimeIsTheTimeShownWithEitherClock) {
    for (const char* option : {"", "--local-time"}) {
        GameSession session("core-start-time");
        ASSERT_EQ(session.runWith(titleOnly, std::string("--start \"2026-12-20 10:15:00\" ") + option,
                                  "TZ=EST5"),
                  0)
            << session.read("transcript.txt");
        EXPECT_NE(
            session.read("transcript.txt").find("今日は 2026 年 12 月 20 日　 現在の時刻は  10 時15分です。"),
            std::string::npos)
            << option;
    }
}
