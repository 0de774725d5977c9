// Key-sampling ticks on a real clock whose sleeps end as input arrives: run late, tick for
// tick they read the key and the keyboard exactly as ticks on time do, with far fewer
// wake-ups; a source the machine cannot be woken by keeps them on time. A typed question on
// such a clock sleeps until a key arrives or something else is due.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/input.h"
#include "platform/machine/input/key_lines.h"
#include "platform/machine/machine.h"
#include "platform/run.h"

namespace {

struct Arrival {
    double at;                    // [s] when it arrives
    std::function<void()> input;  // what taking it in does (nothing: only a wake-up)
};

// A real clock (it moves a little with every reading) with input arriving at fixed times:
// waitUntil takes in what has arrived, as a window's events are pumped after a sleep, and
// waitForInput ends its sleep at the next arrival without taking it in.
struct WakingBackend : machine::Backend {
    explicit WakingBackend(bool wakes, std::vector<Arrival> arrivals)
        : wakes(wakes), arrivals(std::move(arrivals)) {}

    bool wakes;
    std::vector<Arrival> arrivals;
    std::size_t next = 0;
    double t = 0;
    int sleeps = 0;
    bool idles = false;
    int presents = 0;

    double now() override { return t += 0.000001; }
    double wallClock() override { return 0; }
    void waitUntil(double until) override {
        if (until > t) {
            ++sleeps;
            t = until;
        }
        for (; next < arrivals.size() && arrivals[next].at <= t; ++next)
            if (arrivals[next].input) arrivals[next].input();
    }
    bool wakesOnInput() override { return wakes; }
    bool waitForInput(double until) override {
        const double arrival = next < arrivals.size() ? arrivals[next].at : 1e300;
        if (arrival > t) {
            ++sleeps;
            t = std::min(until, arrival);
        }
        return arrival <= t;
    }
    bool idlesUntilInput() override { return idles; }
    void present(const std::uint8_t*) override { ++presents; }
    bool hasAudioDevice() override { return true; }
    void audioOut(const float*, std::size_t) override {}
    bool clockMovesByItself() override { return true; }
};

// What each tick saw, a character a tick: '#' key down, '.' up, followed by any key it polled.
// And the backend's clock at each tick's reading.
struct TickRun {
    std::string ticks;
    std::vector<double> readAt;
    int sleeps;
};

constexpr int tickCount = 2500;  // two seconds

void startOn(WakingBackend& backend) {
    machine::Config config;
    config.dataDir = ::testing::TempDir();
    machine::start(backend, config);
}

TickRun runTicks(WakingBackend& backend, const std::function<void()>& setUp = {}) {
    startOn(backend);
    if (setUp) setUp();
    const int idle = platform::readKeyPort();
    TickRun run{{}, {}, 0};
    for (int tick = 0; tick < tickCount; ++tick) {
        platform::keySamplingLoop(4);
        run.readAt.push_back(backend.t);
        run.ticks += platform::keyIsDown(idle) ? '#' : '.';
        run.ticks += platform::pollKey();
    }
    run.sleeps = backend.sleeps;
    machine::setPortReader({});
    machine::setKeyerSettings({});
    machine::stop();
    return run;
}

// A hand on the keyboard's key line with a few typed keys among its presses; no time lies
// within microseconds of a tick's end (multiples of 0.8 ms).
std::vector<Arrival> keyboardHand() {
    std::vector<Arrival> arrivals;
    const auto line = [&arrivals](double at, bool down) {
        arrivals.push_back({at, [down] { machine::setKeyLine(machine::KeyLine::keyboard, down); }});
    };
    const auto type = [&arrivals](double at, char c) {
        arrivals.push_back({at, [c] { machine::pressCharacter(c); }});
    };
    line(0.1003, true);
    line(0.1605, false);  // 60 ms: a dot at 20 WPM
    type(0.2101, 'a');
    line(0.2207, true);
    line(0.4011, false);  // a dash
    line(0.4613, true);
    type(0.4650, 'b');
    line(0.4671, false);  // a 6 ms tap
    line(1.2345, true);
    line(1.9999, false);
    return arrivals;
}

TEST(LateKeyTicks, ReadTheKeyboardAndItsKeyLineTickForTickAsTicksOnTime) {
    WakingBackend onTime(false, keyboardHand());
    WakingBackend late(true, keyboardHand());
    const TickRun expected = runTicks(onTime);
    const TickRun got = runTicks(late);
    EXPECT_EQ(got.ticks, expected.ticks);
    EXPECT_GT(std::count(got.ticks.begin(), got.ticks.end(), '#'), 1000);
    EXPECT_EQ(got.ticks.size(), tickCount + 2u);  // both typed keys came out
    EXPECT_EQ(expected.sleeps, tickCount);
    // A sleep per 10 ms of nothing, and one more for each arrival.
    EXPECT_LE(got.sleeps, tickCount / 12 + 2 * static_cast<int>(keyboardHand().size()));
}

// A serial key's line changes at these times; a watcher thread would timestamp each and
// wake the machine.
const std::vector<std::pair<double, bool>> serialChanges = {{0.0503, true}, {0.1105, false},
                                                            {0.3001, true}, {0.3302, false},
                                                            {0.3501, true}, {1.5009, false}};

int serialStatusAt(double t) {
    bool down = false;
    for (const auto& [at, d] : serialChanges)
        if (at <= t) down = d;
    return down ? machine::idleKeyLines & ~machine::dsrLine
                : machine::idleKeyLines;  // DSR clear while active
}

std::vector<Arrival> serialWakeUps() {
    std::vector<Arrival> arrivals;
    for (const auto& change : serialChanges) arrivals.push_back({change.first, {}});
    return arrivals;
}

TEST(LateKeyTicks, ReadAWatchedSerialPortAtTheirOwnTimesAsAPolledPortOnTime) {
    WakingBackend onTime(false, {});
    const TickRun expected = runTicks(onTime, [&onTime] {
        machine::setPortReader([&onTime] { return serialStatusAt(onTime.t); });
    });
    WakingBackend late(true, serialWakeUps());
    const TickRun got = runTicks(late, [] {
        machine::setWatchedPort({serialStatusAt, [] { return true; }});
    });
    EXPECT_EQ(got.ticks, expected.ticks);
    EXPECT_LE(got.sleeps, tickCount / 12 + 2 * static_cast<int>(serialChanges.size()));
}

TEST(LateKeyTicks, SeeTheKeyersElementsEndWhenTheyDo) {
    // Dits while the dit paddle is held: the keyer's line changes with no input to wake on.
    const auto paddle = [](double at, bool down) {
        return Arrival{at, [at, down] {
                           machine::setPaddle(machine::PaddleSource::keyboard, machine::Paddle::dit, down,
                                              at);
                       }};
    };
    const std::vector<Arrival> hand = {paddle(0.1003, true), paddle(0.7003, false)};
    const auto iambic = [] { machine::setKeyerSettings({machine::KeyMode::iambicA, 20, false}); };
    WakingBackend onTime(false, hand);
    WakingBackend late(true, hand);
    const TickRun expected = runTicks(onTime, iambic);
    const TickRun got = runTicks(late, iambic);
    EXPECT_EQ(got.ticks, expected.ticks);
    int edges = 0;
    for (std::size_t i = 1; i < got.ticks.size(); ++i) {
        if (got.ticks[i] == got.ticks[i - 1]) continue;
        ++edges;
        EXPECT_LT(got.readAt[i] - expected.readAt[i], 0.0005) << "tick " << i;
    }
    EXPECT_EQ(edges, 2 * 5);  // five dits of 60 ms in 0.6 s
    EXPECT_LE(got.sleeps, tickCount / 12 + 4 * edges);
}

TEST(LateKeyTicks, StayOnTimeWhileAPortCannotWakeTheMachine) {
    // A polled reader, and a watched port whose watcher has stopped.
    const std::vector<std::function<void()>> ports = {
        [] { machine::setPortReader([] { return machine::idleKeyLines; }); },
        [] {
            machine::setWatchedPort({[](double) { return machine::idleKeyLines; }, [] { return false; }});
        },
    };
    for (const auto& port : ports) {
        WakingBackend backend(true, {});
        EXPECT_EQ(runTicks(backend, port).sleeps, tickCount);
    }
}

TEST(LateKeyTicks, KeepTheScheduleOfTicksOnTime) {
    WakingBackend late(true, {});
    startOn(late);
    const double start = machine::now();
    for (int tick = 0; tick < 1000; ++tick) {
        platform::keySamplingLoop(4);
        platform::keyIsDown(0);
        platform::pollKey();
    }
    // The last tick may run up to the late limit after it was due.
    EXPECT_GE(machine::now() - start, 0.8);
    EXPECT_LE(machine::now() - start, 0.8 + 0.011);
    // Something else taking a while ends the run of late ticks: no ticks are made up.
    machine::waitUntil(machine::now() + 0.5);
    const double resumed = machine::now();
    platform::keySamplingLoop(4);
    platform::keySamplingLoop(4);
    EXPECT_GE(machine::now() - resumed, 0.0016);
    machine::stop();
}

struct QuestionRun {
    std::string line;
    std::vector<double> timerAt;
    int presents;
    int sleeps;
};

// The call sign typed a quarter second a key while a 0.1 s timer runs.
QuestionRun askCallSign(bool idles) {
    std::vector<Arrival> typing;
    double at = 0.3003;
    for (const char c : std::string("W1AW\r")) {
        typing.push_back({at, [c] { machine::pressCharacter(c); }});
        at += 0.2501;
    }
    WakingBackend backend(true, typing);
    backend.idles = idles;
    startOn(backend);
    QuestionRun run;
    platform::onTimer(0.1, [&run] { run.timerAt.push_back(machine::now()); });
    platform::enableTimer();
    run.line = platform::readLine("CALL", true);
    run.presents = backend.presents;
    run.sleeps = backend.sleeps;
    platform::disableTimer();
    machine::stop();
    return run;
}

TEST(TypedQuestion, SleepsUntilAKeyOrTheTimerAndAnswersAsOneWakingOften) {
    const QuestionRun often = askCallSign(false);
    const QuestionRun idle = askCallSign(true);
    EXPECT_EQ(idle.line, "W1AW");
    EXPECT_EQ(idle.line, often.line);
    // Every echo is shown as soon as the frame rate lets it.
    EXPECT_EQ(idle.presents, often.presents);
    // The timer fires when it is due, not at the next wake-up of a poll.
    ASSERT_GE(idle.timerAt.size(), often.timerAt.size());
    ASSERT_FALSE(idle.timerAt.empty());
    EXPECT_NEAR(idle.timerAt.front(), 0.1, 0.0005);
    for (std::size_t i = 1; i < idle.timerAt.size(); ++i)
        EXPECT_NEAR(idle.timerAt[i] - idle.timerAt[i - 1], 0.1, 0.0005) << "firing " << i;
    EXPECT_LT(idle.sleeps, often.sleeps / 5);
}

}  // namespace
