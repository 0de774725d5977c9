// The clock on the virtual machine: waits, the cost of polling, counted loops, input
// delivered at its exact times, the calendar and the random numbers.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "platform/input.h"
#include "platform/machine/machine.h"
#include "platform/run.h"
#include "support/test_machine.h"

namespace {

TEST(VirtualClock, MovesOnlyWhenWaitedOnAndLandsOnTheDeadline) {
    TestMachine m;
    EXPECT_EQ(machine::now(), 0);
    platform::random();
    platform::timeOfDay();
    platform::readKeyPort();
    EXPECT_EQ(machine::now(), 0);
    machine::waitUntil(1.2345);
    EXPECT_EQ(machine::now(), 1.2345);
    machine::waitUntil(0.5);  // the past: no wait, but still a step boundary
    EXPECT_EQ(machine::now(), 1.2345);
}

TEST(VirtualClock, PollingCostsLittleAndARunOfPollsCostsMore) {
    TestMachine m;
    double before = machine::now();
    for (int i = 0; i < 8; ++i) platform::pollKey();
    EXPECT_NEAR(machine::now() - before, 8 * 0.00001, 1e-12);
    before = machine::now();
    platform::pollKey();
    EXPECT_NEAR(machine::now() - before, 0.001, 1e-12);
    // Any other wait ends the run.
    machine::waitUntil(machine::now() + 0.1);
    before = machine::now();
    platform::pollKey();
    EXPECT_NEAR(machine::now() - before, 0.00001, 1e-12);
    // A loop that only polls still gets through ten seconds in about ten thousand polls.
    int polls = 0;
    while (machine::now() < 10) {
        platform::pollKey();
        ++polls;
    }
    EXPECT_LT(polls, 10100);
}

// A real clock, as the window's: it moves by itself (a little with every reading) and
// counts the times the machine goes to sleep on it.
struct RealTimeBackend : machine::Backend {
    double t = 0;
    int sleeps = 0;
    double now() override { return t += 0.000001; }
    double wallClock() override { return 0; }
    void waitUntil(double until) override {
        if (until > t) ++sleeps;
        t = std::max(t, until);
    }
    void present(const std::uint8_t*) override {}
    bool hasAudioDevice() override { return true; }
    void audioOut(const float*, std::size_t) override {}
    bool clockMovesByItself() override { return true; }
};

TEST(CountedLoop, AKeySamplingTickSleepsOnceOnARealClock) {
    RealTimeBackend backend;
    machine::Config config;
    config.dataDir = ::testing::TempDir();
    machine::start(backend, config);
    const double start = machine::now();
    for (int tick = 0; tick < 1000; ++tick) {
        platform::countedLoop(4);
        platform::pollKey();
        platform::keyIsDown(0);
    }
    // A free poll's cost passes by itself there: a wake-up of its own would cost far more.
    EXPECT_EQ(backend.sleeps, 1000);
    EXPECT_NEAR(machine::now() - start, 0.8, 0.001);
    // A run of polls still sleeps, so that a polling loop never spins a core.
    backend.sleeps = 0;
    for (int i = 0; i < 100; ++i) platform::pollKey();
    EXPECT_GE(backend.sleeps, 90);
    machine::stop();
}

TEST(CountedLoop, IsAWaitOfTwoTenthsOfAMillisecondPerPass) {
    TestMachine m;
    platform::countedLoop(5000);
    EXPECT_NEAR(machine::now(), 1.0, 1e-12);
    // Key-sampling ticks: 4 passes and a poll each keep to 0.8 ms a tick.
    const double start = machine::now();
    for (int tick = 0; tick < 1000; ++tick) {
        platform::countedLoop(4);
        platform::pollKey();
        platform::readKeyPort();
    }
    EXPECT_NEAR(machine::now() - start, 0.8 + 0.00001, 1e-9);
    const double before = machine::now();
    platform::countedLoop(0);
    EXPECT_LE(machine::now() - before, 0.00001 + 1e-12);
}

// A scripted source with input at fixed times; records when it was asked to deliver.
struct TimedSource : machine::InputSource {
    std::vector<double> times;
    std::size_t next = 0;
    std::vector<double> deliveredAt;
    std::vector<double> asked;
    int boundaries = 0;

    double nextEventTime() override { return next < times.size() ? times[next] : 1e300; }
    void deliverUntil(double t) override {
        asked.push_back(t);
        for (; next < times.size() && times[next] <= t; ++next) {
            deliveredAt.push_back(t);
            machine::pressCharacter('x');
        }
    }
    void atStepBoundary() override { ++boundaries; }
};

TEST(VirtualClock, InputSourceIsServedAtItsExactTimesInShortSlices) {
    TestMachine m;
    TimedSource source;
    source.times = {0.0123, 0.5, 0.5004, 2.25};
    machine::setInputSource(&source);
    machine::waitUntil(3);
    EXPECT_EQ(source.deliveredAt, source.times);
    EXPECT_EQ(source.boundaries, 1);  // one step boundary at the end of the wait
    for (std::size_t i = 1; i < source.asked.size(); ++i)
        EXPECT_LE(source.asked[i] - source.asked[i - 1], 0.010 + 1e-12);
    int keys = 0;
    while (!platform::pollKey().empty()) ++keys;
    EXPECT_EQ(keys, 4);
    machine::setInputSource(nullptr);
}

TEST(Calendar, FollowsTheStartTimeAndTheClock) {
    TestMachine m({.start = "2026-12-31 23:59:58"});
    EXPECT_EQ(platform::timeOfDay(), "23:59:58");
    EXPECT_EQ(platform::calendarDate(), "12-31-2026");
    EXPECT_DOUBLE_EQ(platform::secondsSinceMidnight(), 86398);
    machine::waitUntil(1.5);
    EXPECT_EQ(platform::timeOfDay(), "23:59:59");
    EXPECT_DOUBLE_EQ(platform::secondsSinceMidnight(), 86399.5);
    machine::waitUntil(2.25);
    EXPECT_EQ(platform::timeOfDay(), "00:00:00");
    EXPECT_EQ(platform::calendarDate(), "01-01-2027");
    EXPECT_DOUBLE_EQ(platform::secondsSinceMidnight(), 0.25);
}

TEST(Random, IsASeededDeterministicSequenceInTheUnitInterval) {
    auto draw = [](double seed, bool reseed) {
        TestMachine m({.randomSeed = seed});
        if (reseed) platform::randomize(42);
        std::vector<double> values;
        for (int i = 0; i < 1000; ++i) values.push_back(platform::random());
        return values;
    };
    const auto a = draw(0, false);
    EXPECT_EQ(a, draw(0, false));
    EXPECT_NE(a, draw(1, false));
    EXPECT_EQ(draw(0, true), draw(7, true));
    EXPECT_TRUE(std::all_of(a.begin(), a.end(), [](double v) { return v >= 0 && v < 1; }));
    // Whole parts of random() * 10 come out in every value, as the game's chances need.
    std::set<int> digits;
    for (double v : a) digits.insert(static_cast<int>(v * 10));
    EXPECT_EQ(digits.size(), 10u);
}

}  // namespace
