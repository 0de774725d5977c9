// The dial keys, the band key and the storm key on the main screen of the virtual machine.
#include <limits>
#include <vector>

#include "band/dial.h"
#include "band_fixture.h"
#include "platform/input.h"
#include "platform/machine/machine.h"
#include "platform/screen.h"
#include "platform/sound.h"
#include "screen/main_screen_drawing.h"
#include "screen/radio_panel.h"
#include "ui/storm_pause.h"

namespace {

using band_test::BandTest;

// The dial window of the panel, in screen pixels.
std::vector<std::uint8_t> dialWindow() {
    std::vector<std::uint8_t> pixels;
    for (int y = 80; y <= 152; ++y)
        for (int x = 100; x <= 200; ++x)
            pixels.push_back(machine::framebuffer()[y * machine::screenWidth + x]);
    return pixels;
}

class Dial : public BandTest {
protected:
    void SetUp() override {
        s.screen = &mainScreenDrawing();
        drawPanel(s);
    }
};

TEST_F(Dial, TwentyStepsLeftReachTheLeftEndStopInTenAndStayThere) {
    for (int step = 1; step <= 20; ++step) {
        s.retuned = false;
        s.station.unansweredCqCount = 2;
        turnDialLeft(s);
        EXPECT_EQ(s.dialAngle, std::min(90 + 5 * step, 140)) << step;
        EXPECT_TRUE(s.retuned);  // at the end stop too: every press is a retune
        EXPECT_EQ(s.station.unansweredCqCount, 0);
    }
}

TEST_F(Dial, RightStepsStopAtForty) {
    for (int step = 1; step <= 12; ++step) {
        s.retuned = false;
        turnDialRight(s);
        EXPECT_EQ(s.dialAngle, std::max(90 - 5 * step, 40)) << step;
        EXPECT_TRUE(s.retuned);
    }
}

TEST_F(Dial, OnlyTheLeftKeyForgetsTheStationsCountry) {
    s.station.dxCountry = 7;
    turnDialRight(s);
    EXPECT_EQ(s.station.dxCountry, 7);
    turnDialLeft(s);
    EXPECT_EQ(s.station.dxCountry, 0);
}

// Moving the needle leaves the dial window as the panel draws it at the new angle: the old
// needle is gone and scale and hub are whole again.
TEST_F(Dial, TheMovedNeedleLooksAsIfDrawnThere) {
    for (int angle : {40, 85, 140}) {
        SCOPED_TRACE(angle);
        s.dialAngle = 90;
        drawPanel(s);
        while (s.dialAngle > angle) turnDialRight(s);
        while (s.dialAngle < angle) turnDialLeft(s);
        const std::vector<std::uint8_t> turned = dialWindow();
        drawPanel(s);
        EXPECT_EQ(turned, dialWindow());
    }
}

TEST_F(Dial, TheBandKeyStepsDownAndWrapsFrom28To35) {
    const int expected[] = {4, 3, 2, 1, 5, 4};
    const char* labels[] = {"Band  7  MHz", "Band 14  MHz", "Band 21  MHz",
                            "Band 28  MHz", "Band 3.5 MHz", "Band  7  MHz"};
    s.bandIndex = 5;
    for (int i = 0; i < 6; ++i) {
        s.station.dxCall = "DL1ABC";
        s.station.dxCountry = 3;
        s.station.workedBefore = true;
        s.retuned = false;
        changeBand(s);
        EXPECT_EQ(s.bandIndex, expected[i]);
        EXPECT_EQ(s.station.dxCall, "");
        EXPECT_EQ(s.station.dxCountry, 0);
        EXPECT_FALSE(s.station.workedBefore);
        EXPECT_FALSE(s.retuned);  // the new band stays silent until the dial turns
        EXPECT_NE(machine::textRowUtf8(21).find(labels[i]), std::string::npos) << machine::textRowUtf8(21);
        EXPECT_EQ(platform::cursorRow(), 17);
        EXPECT_EQ(platform::cursorColumn(), 4);
    }
}

TEST_F(Dial, TheBandKeyShowsTheNewBandsWorkedCounts) {
    s.dxccWorked[4][10] = 1;
    s.dxccWorked[4][20] = 3;
    s.cqWorked[4][25] = 1;
    s.bandIndex = 5;
    changeBand(s);
    EXPECT_EQ(s.dxccCount, 2);
    EXPECT_EQ(s.cqCount, 1);
    EXPECT_NE(machine::textRowUtf8(20).find("DXCC   2 CQ  1 ITU  0"), std::string::npos)
        << machine::textRowUtf8(20);
}

// Types keys at given moments while the storm question waits, noting what row 12 shows.
struct KeysAt : machine::InputSource {
    std::vector<std::pair<double, std::string>> keys;
    std::size_t next = 0;
    std::vector<std::string> row12;
    double nextEventTime() override {
        return next < keys.size() ? keys[next].first : std::numeric_limits<double>::max();
    }
    void deliverUntil(double t) override {
        for (; next < keys.size() && keys[next].first <= t; ++next) {
            row12.push_back(machine::textRowUtf8(12));
            for (char c : keys[next].second) machine::pressCharacter(c);
        }
    }
    void atStepBoundary() override {}
};

// The CQ timer is off during the pause and on again after it, as it was before it.
TEST_F(Dial, TheStormPauseEndsOnlyOnYAndGivesTheCqTimerBack) {
    int ticks = 0;
    platform::onTimer(1, [&ticks] { ++ticks; });
    platform::enableTimer();
    machine::pressCharacter('y');  // typed before the storm: thrown away
    const double start = machine::now();
    KeysAt keys;
    keys.keys = {{start + 1, "nN x"}, {start + 2, "Y"}};
    machine::setInputSource(&keys);
    stormPause(s);
    machine::setInputSource(nullptr);

    EXPECT_GE(machine::now(), start + 2);
    ASSERT_EQ(keys.row12.size(), 2u);
    const std::string question = std::string(14, ' ') + "　　嵐は過ぎ去りましたか (Y/N)  ";
    for (const std::string& row : keys.row12) EXPECT_EQ(row.compare(0, question.size(), question), 0) << row;
    EXPECT_EQ(machine::textRowUtf8(12).find("嵐"), std::string::npos);
    EXPECT_NE(machine::textRowUtf8(24).find("早く"), std::string::npos);
    EXPECT_EQ(ticks, 0);

    for (int i = 0; i < 30; ++i) platform::silence(platform::clockTicksPerSecond / 10);
    EXPECT_GE(ticks, 2);
}

}  // namespace
