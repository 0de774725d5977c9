// Function-key and timer events: when they are remembered, when they run, and what may run
// inside what.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/input.h"
#include "platform/machine/machine.h"
#include "platform/run.h"
#include "support/test_machine.h"

namespace {

// The tests register handlers that record what happens in local variables, inject key strokes,
// timer periods or close requests through the machine, and then make a call in which events may
// run, a poll or a wait. A press alone runs nothing; it is remembered until such a call.
// Registering a handler is not enough either: function keys and the timer have to be enabled
// first, and until then a key goes to the buffer as a zero byte and its scan code. Times are read
// from machine::now(), and the end of the program arrives as the exception machine::ProgramEnd.
std::string extended(int scan) { return std::string(1, '\0') + static_cast<char>(scan); }

// Both halves of the stroke happen before the program looks at the keyboard, so the press has to
// be remembered although the key is already up again.
void pressAndRelease(int scan) {
    machine::pressExtended(scan);
    machine::releaseExtended(scan);
}

// This is a single wait, unlike the 10 ms steps of runUntil. Handlers that are due run inside it,
// and handlers call it themselves to let time pass while they are active.
void waitFor(double seconds) { machine::waitUntil(machine::now() + seconds); }

// Runs in steps of 10 ms, as a game loop does, so that handlers get their chances.
void runUntil(double t) {
    while (machine::now() < t) machine::waitUntil(std::min(t, machine::now() + 0.01));
}

TEST(Events, DisabledKeyArrivesInTheBufferAsATwoByteCode) {
    TestMachine m;
    int runs = 0;
    // F1 has a handler but is not enabled, so its press is treated like that of the left arrow and
    // both come out of the buffer in the order they were pressed.
    platform::onFunctionKey(platform::GameKey::f1, [&] { ++runs; });
    pressAndRelease(machine::scanF1);
    pressAndRelease(machine::scanLeft);
    EXPECT_EQ(platform::pollKey(), extended(machine::scanF1));
    EXPECT_EQ(platform::pollKey(), extended(machine::scanLeft));
    EXPECT_EQ(platform::pollKey(), "");
    // Enabling later does not bring the earlier presses back as events.
    platform::enableFunctionKey(platform::GameKey::f1);
    // The wait gives a wrongly revived event the chance to run before the count is checked.
    waitFor(0.1);
    EXPECT_EQ(runs, 0);
}

TEST(Events, EnabledKeyRunsItsHandlerAtTheNextStepBoundaryOnly) {
    TestMachine m;
    int runs = 0;
    platform::onFunctionKey(platform::GameKey::f12, [&] { ++runs; });
    platform::enableFunctionKey(platform::GameKey::f12);
    pressAndRelease(machine::scanF12);
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(platform::pollKey(), "");  // a step boundary, and nothing in the buffer
    EXPECT_EQ(runs, 1);
    // A second chance to run shows that the event was used up by its first run.
    waitFor(0.1);
    EXPECT_EQ(runs, 1);
}

TEST(Events, EachKeyNumberHasItsScanCode) {
    using platform::GameKey;
    TestMachine m;
    std::vector<GameKey> ran;
    // The codes of the function keys used here count up from scanF1, so F5 is scanF1 + 4. F12 and
    // the arrows have constants of their own.
    const std::vector<std::pair<GameKey, int>> keys = {{GameKey::f1, machine::scanF1},
                                                       {GameKey::f5, machine::scanF1 + 4},
                                                       {GameKey::f10, machine::scanF10},
                                                       {GameKey::cursorLeft, machine::scanLeft},
                                                       {GameKey::cursorRight, machine::scanRight},
                                                       {GameKey::f12, machine::scanF12}};
    for (auto [key, scan] : keys) {
        // The handler outlives this pass of the loop, so it keeps its own copy of key. The form
        // key = key is used because C++17 does not allow a structured binding to be captured
        // directly.
        platform::onFunctionKey(key, [&ran, key = key] { ran.push_back(key); });
        platform::enableFunctionKey(key);
    }
    // All six presses are pending before any handler can run, so a single wait has to run each
    // handler once, in the order of the presses.
    for (auto [key, scan] : keys) pressAndRelease(scan);
    waitFor(0.01);
    EXPECT_EQ(ran, (std::vector<GameKey>{GameKey::f1, GameKey::f5, GameKey::f10, GameKey::cursorLeft,
                                         GameKey::cursorRight, GameKey::f12}));
    // Keys without an event always go to the buffer.
    pressAndRelease(machine::scanUp);
    pressAndRelease(machine::scanF11);
    EXPECT_EQ(platform::pollKey(), extended(machine::scanUp));
    EXPECT_EQ(platform::pollKey(), extended(machine::scanF11));
}

TEST(Events, OwnHandlerIsNotReenteredAndItsPressRunsAfterIt) {
    TestMachine m;
    int depth = 0;
    int maxDepth = 0;
    int runs = 0;
    platform::onFunctionKey(platform::GameKey::f1, [&] {
        ++runs;
        // A handler entered again before it returned would raise depth to 2, and maxDepth would
        // keep that.
        maxDepth = std::max(maxDepth, ++depth);
        // Only the first run presses the key again; otherwise each run would leave another one
        // pending. During the 0.5 s wait runs stays 1, and the remembered press makes it 2 after
        // the handler has returned.
        if (runs == 1) {
            pressAndRelease(machine::scanF1);
            waitFor(0.5);
            EXPECT_EQ(runs, 1);
        }
        --depth;
    });
    platform::enableFunctionKey(platform::GameKey::f1);
    pressAndRelease(machine::scanF1);
    waitFor(0.01);
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(maxDepth, 1);
}

TEST(Events, AnotherEventRunsInsideAHandler) {
    TestMachine m;
    std::vector<std::string> log;
    platform::onFunctionKey(platform::GameKey::f9, [&] {
        log.push_back("menu in");
        pressAndRelease(machine::scanF1);
        // The F1 press is pending when this wait begins, and F1 is a different event from the F9
        // now running, so "faster" is logged between the two menu entries.
        waitFor(0.1);
        log.push_back("menu out");
    });
    platform::onFunctionKey(platform::GameKey::f1, [&] { log.push_back("faster"); });
    platform::enableFunctionKey(platform::GameKey::f9);
    platform::enableFunctionKey(platform::GameKey::f1);
    pressAndRelease(machine::scanF1 + 8);
    waitFor(0.01);
    EXPECT_EQ(log, (std::vector<std::string>{"menu in", "faster", "menu out"}));
}

TEST(Events, DisablingClearsAPendingEventAndLaterPressesGoToTheBuffer) {
    TestMachine m;
    int runs = 0;
    platform::onFunctionKey(platform::GameKey::f3, [&] { ++runs; });
    platform::enableFunctionKey(platform::GameKey::f3);
    pressAndRelease(machine::scanF1 + 2);
    // Nothing between the press and this call lets events run, so the event is still pending when
    // it is cleared. It is dropped and not moved to the buffer, as the empty poll below shows.
    platform::disableFunctionKey(platform::GameKey::f3);
    waitFor(0.1);
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(platform::pollKey(), "");
    pressAndRelease(machine::scanF1 + 2);
    // The press came while the key was off, so it is already in the buffer and enabling the key
    // does not turn it into an event.
    platform::enableFunctionKey(platform::GameKey::f3);
    waitFor(0.1);
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(platform::pollKey(), extended(machine::scanF1 + 2));
}

TEST(Events, EventsRunInTheOrderTheyCame) {
    TestMachine m;
    std::string order;
    platform::onFunctionKey(platform::GameKey::cursorRight, [&] { order += "R"; });
    platform::onFunctionKey(platform::GameKey::f2, [&] { order += "2"; });
    platform::enableFunctionKey(platform::GameKey::cursorRight);
    platform::enableFunctionKey(platform::GameKey::f2);
    pressAndRelease(machine::scanRight);
    pressAndRelease(machine::scanF1 + 1);
    // Both events are pending when the wait begins, so the string shows the order in which this
    // one call runs them.
    waitFor(0.01);
    EXPECT_EQ(order, "R2");
}

TEST(Timer, FiresEveryPeriodFromEnablingAndNotWhileOff) {
    TestMachine m;
    std::vector<double> firings;
    platform::onTimer(4, [&] { firings.push_back(machine::now()); });
    // Ten seconds are more than two periods, yet a timer that was never enabled neither fires nor
    // saves up firings for later.
    waitFor(10);
    EXPECT_TRUE(firings.empty());
    const double enabledAt = machine::now();
    platform::enableTimer();
    platform::enableTimer();  // enabling again keeps the schedule
    runUntil(enabledAt + 8.5);
    ASSERT_EQ(firings.size(), 2u);
    // The tolerance is one 10 ms step of runUntil plus a little for rounding.
    EXPECT_NEAR(firings[0], enabledAt + 4, 0.011);
    EXPECT_NEAR(firings[1], enabledAt + 8, 0.011);
    platform::disableTimer();
    runUntil(machine::now() + 20);
    EXPECT_EQ(firings.size(), 2u);
    const double again = machine::now();
    // Enabling after a disable starts a whole new period. The 20 s spent off do not count, so
    // nothing has fired after 3.9 s and the third firing comes at 4 s.
    platform::enableTimer();
    runUntil(again + 3.9);
    EXPECT_EQ(firings.size(), 2u);
    runUntil(again + 4.1);
    ASSERT_EQ(firings.size(), 3u);
    EXPECT_NEAR(firings[2], again + 4, 0.011);
}

TEST(Timer, DoesNotFireWhileItsHandlerRunsAndCountsOnFromTheFiring) {
    TestMachine m;
    int depth = 0;
    int maxDepth = 0;
    std::vector<double> firings;
    platform::onTimer(1, [&] {
        firings.push_back(machine::now());
        maxDepth = std::max(maxDepth, ++depth);
        // The handler takes 0.4 s of each 1 s period. Counted from the firing, the runs come at
        // about 1, 2 and 3 s; counted from the handler's end, they would come at 1, 2.4 and 3.8 s
        // and only two would fit before 3.05 s.
        waitFor(0.4);
        --depth;
    });
    platform::enableTimer();
    runUntil(3.05);
    EXPECT_EQ(maxDepth, 1);
    ASSERT_EQ(firings.size(), 3u);
    EXPECT_NEAR(firings[1] - firings[0], 1, 0.011);
    EXPECT_NEAR(firings[2] - firings[1], 1, 0.011);
}

TEST(Timer, DisablingInsideItsHandlerDropsTheNextFiring) {
    TestMachine m;
    int runs = 0;
    platform::onTimer(1, [&] {
        ++runs;
        platform::disableTimer();
        // Several periods pass inside the handler and more after it, up to 8 s, so a firing kept
        // from before the disable would show as a second run.
        waitFor(5);
    });
    platform::enableTimer();
    runUntil(8);
    EXPECT_EQ(runs, 1);
}

TEST(Close, RequestRunsTheCloseHandlerOnceThenEndsTheProgram) {
    TestMachine m;
    int closes = 0;
    int keyRuns = 0;
    platform::onClose([&] {
        ++closes;
        waitFor(1);  // the handler may take time (a save with a message)
    });
    platform::onFunctionKey(platform::GameKey::f1, [&] { ++keyRuns; });
    platform::enableFunctionKey(platform::GameKey::f1);
    pressAndRelease(machine::scanF1);
    // A key event and the close request are now both pending. The close goes first and ends the
    // program, so the key's handler never runs.
    machine::requestClose();
    EXPECT_THROW(waitFor(10), machine::ProgramEnd);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(keyRuns, 0);
    // The close handler's own wait takes 1 s and the rest of the 10 s is not waited for.
    EXPECT_LT(machine::now(), 2);  // the long wait was cut short
}

TEST(Close, SecondRequestDuringTheCloseHandlerEndsAtOnce) {
    TestMachine m;
    bool finished = false;
    platform::onClose([&] {
        machine::requestClose();
        // The second request makes this wait throw ProgramEnd, so the next line is not reached.
        // The exception passes through the handler and out of the pollKey call that started it.
        waitFor(100);
        finished = true;
    });
    machine::requestClose();
    EXPECT_THROW(platform::pollKey(), machine::ProgramEnd);
    EXPECT_FALSE(finished);
}

TEST(Close, EndProgramEndsWithoutTheCloseHandler) {
    TestMachine m;
    int closes = 0;
    platform::onClose([&] { ++closes; });
    // Ending the program from within is the same exception, thrown without a close request and
    // therefore without the handler.
    EXPECT_THROW(platform::endProgram(), machine::ProgramEnd);
    EXPECT_EQ(closes, 0);
}

}  // namespace
