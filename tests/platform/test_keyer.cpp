// The iambic keyer: paddle changes at given moments against the elements the key line then
// carries, read the way key sampling reads it, once a millisecond.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/input.h"
#include "platform/machine/input/key_lines.h"
#include "platform/machine/machine.h"
#include "support/test_machine.h"

namespace {

using machine::KeyMode;
using machine::Paddle;

// One paddle press or release in a script. keyed() walks the list with a single index and stops at
// the first change not yet due, so a list must be in time order. Two changes may share a moment:
// both are then applied at the same sample.
struct Change {
    // Counted in dots from the moment keyed() starts, so 2.5 is 150 ms at 20 WPM, where a dot
    // lasts 60 ms.
    double atDots;
    Paddle paddle;
    bool down;
};

constexpr double wpm = 20;
constexpr double dot = platform::dotSeconds(wpm);
constexpr double sample = 0.001;

// The elements keyed: "." for a mark of one dot, "-" for three, "?" for anything else, and
// " " for a silence longer than one dot between marks.
std::string keyed(KeyMode mode, const std::vector<Change>& changes, double untilDots = 20) {
    // The last setting swaps the paddles. It stays off here so that dit and dah in the tables mean
    // what they say.
    machine::setKeyerSettings({mode, wpm, false});
    // Read before the first change is applied: later readings are compared with this one, so the
    // paddles must be up when keyed() is called.
    const int idle = platform::readKeyPort();
    const double start = machine::now();
    std::size_t next = 0;
    std::string elements;
    bool down = false;
    double edge = start;
    // The default of 20 dots is 1.2 s, enough for every table row to end. A mark still down when
    // the loop ends is not added.
    for (double t = start; t < start + untilDots * dot; t += sample) {
        machine::waitUntil(t);
        // Each change carries its own exact time although it is handed over up to a sample late.
        // The 1e-9 absorbs the rounding that adding 0.001 over and over leaves in t, which could
        // otherwise push a change to the next sample.
        for (; next < changes.size() && start + changes[next].atDots * dot <= t + 1e-9; ++next)
            machine::setPaddle(machine::PaddleSource::script, changes[next].paddle, changes[next].down,
                               start + changes[next].atDots * dot);
        // Nothing is recorded until the line differs from the last state seen; the code below runs
        // on edges alone.
        if (platform::keyIsDown(idle) == down) continue;
        // Both edges are seen on samples, so a length can be off by about 1 ms, or 0.017 of a dot.
        // The 0.05 allowed below is 3 ms. A mark of 2.5 dots rounds to 3 but misses it by 0.5, and
        // so becomes "?".
        const double dots = (t - edge) / dot;
        if (down)
            elements += std::lround(dots) == 1 && std::fabs(dots - 1) < 0.05   ? "."
                        : std::lround(dots) == 3 && std::fabs(dots - 3) < 0.05 ? "-"
                                                                               : "?";
        else if (!elements.empty() && dots > 1.1)
            elements += " ";
        // Flipped only now, because the code above needs the state that has just ended: a mark if
        // it was down, a silence if it was up.
        down = !down;
        edge = t;
    }
    return elements;
}

TEST(Keyer, PaddleChangesMakeTheElementsOfEachMode) {
    const Paddle dit = Paddle::dit, dah = Paddle::dah;
    // In the squeeze let go at 3.5, the dit fills 0 to 1 and the dah 2 to 5, so both paddles are
    // up before the dah ends. Mode A stops there, while mode B adds the opposite element, a dit
    // from 6 to 7. Let go at 6.5, during that second dit, mode B adds a dah instead.
    const struct {
        const char* name;
        std::vector<Change> changes;
        const char* iambicA;
        const char* iambicB;
    } cases[] = {
        {"a dit held over two elements", {{0, dit, true}, {2.5, dit, false}}, "..", ".."},
        {"a dah let go at once is sent whole", {{0, dah, true}, {0.2, dah, false}}, "-", "-"},
        {"a dah held through three", {{0, dah, true}, {9.5, dah, false}}, "---", "---"},
        {"squeeze let go during the dah",
         {{0, dit, true}, {0.5, dah, true}, {3.5, dit, false}, {3.5, dah, false}},
         ".-",
         ".-."},
        {"squeeze let go during the second dit",
         {{0, dit, true}, {0.5, dah, true}, {6.5, dit, false}, {6.5, dah, false}},
         ".-.",
         ".-.-"},
        {"squeeze from the dah side",
         {{0, dah, true}, {1, dit, true}, {4.5, dah, false}, {4.5, dit, false}},
         "-.",
         "-.-"},
        {"dot memory: a dit tapped during a dah",
         {{0, dah, true}, {1, dit, true}, {1.5, dit, false}, {2, dah, false}},
         "-.",
         "-."},
        {"dash memory: a dah tapped during a dit",
         {{0, dit, true}, {0.3, dit, false}, {0.5, dah, true}, {0.8, dah, false}},
         ".-",
         ".-"},
        {"a tap during the space after its own element",
         {{0, dit, true}, {0.5, dit, false}, {1.5, dit, true}, {1.7, dit, false}},
         "..",
         ".."},
        {"a pause lets the keyer fall silent",
         {{0, dit, true}, {0.5, dit, false}, {5, dah, true}, {5.5, dah, false}},
         ". -",
         ". -"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestMachine m;
        EXPECT_EQ(keyed(KeyMode::iambicA, c.changes), c.iambicA);
        // A machine of its own for mode B, so that its run starts from a fresh state and not from
        // what mode A left behind.
        TestMachine again;
        EXPECT_EQ(keyed(KeyMode::iambicB, c.changes), c.iambicB);
    }
}

// Both calls share a machine: the first has let its paddle go at 2.5 dots and run on to 20, so the
// second starts from an idle line.
TEST(Keyer, StraightModeMakesEitherPaddleTheKey) {
    TestMachine m;
    // Two dots and a half down: not a keyer's element.
    EXPECT_EQ(keyed(KeyMode::straight, {{0, Paddle::dah, true}, {2.5, Paddle::dah, false}}), "?");
    EXPECT_EQ(keyed(KeyMode::straight, {{0, Paddle::dit, true}, {1, Paddle::dit, false}}), ".");
}

TEST(Keyer, SpeedStaysWithinItsBoundsAndSwapExchangesThePaddles) {
    TestMachine m;
    machine::setKeyerSettings({KeyMode::iambicB, 25, true});
    EXPECT_EQ(machine::wiredPaddle(Paddle::dit), Paddle::dah);
    // A step far past either end stops at the bound: 25 + 100 lands on the highest speed, and 100
    // down from there on the lowest.
    machine::stepKeyerSpeed(100);
    EXPECT_EQ(machine::keyerSettings().wpm, machine::keyerHighestWpm);
    machine::stepKeyerSpeed(-100);
    EXPECT_EQ(machine::keyerSettings().wpm, machine::keyerLowestWpm);
    // A fresh start is the straight key again.
    TestMachine fresh;
    EXPECT_EQ(machine::keyerSettings().mode, KeyMode::straight);
    EXPECT_EQ(machine::wiredPaddle(Paddle::dit), Paddle::dit);
}

TEST(Keyer, SerialLinesArePaddlesInTheIambicModes) {
    TestMachine m;
    int lines = machine::idleKeyLines;
    // The reader hands out the local variable by reference, so setting `lines` changes the port at
    // the next reading.
    machine::setPortReader([&lines] { return lines; });
    machine::setKeyerSettings({KeyMode::iambicA, wpm, false});
    const int idle = platform::readKeyPort();
    lines = machine::idleKeyLines & ~machine::ctsLine;  // CTS: dah
    // No time passes between closing the line and opening it again, so this reading is what lets
    // the keyer see the paddle at all.
    EXPECT_TRUE(platform::keyIsDown(idle));
    lines = machine::idleKeyLines;
    machine::waitUntil(machine::now() + 2.5 * dot);
    EXPECT_TRUE(platform::keyIsDown(idle));  // the dah is sent whole
    // Now 3.5 dots in: the dah's three dots are over, and with the paddle up nothing follows.
    machine::waitUntil(machine::now() + 1 * dot);
    EXPECT_FALSE(platform::keyIsDown(idle));
    // Taken out before `lines` goes out of scope, since the reader refers to it.
    machine::setPortReader(nullptr);
}

}  // namespace

// A MIDI adapter's straight key (note C, on DCD) or a key on RI keys past the keyer: down
// exactly while held, however short, where a paddle's line would make an element.
TEST(Keyer, TheOtherPortLinesKeyStraightInTheIambicModes) {
    for (const int line : {machine::dcdLine, machine::riLine}) {
        TestMachine m;
        int lines = machine::idleKeyLines;
        machine::setPortReader([&lines] { return lines; });
        machine::setKeyerSettings({KeyMode::iambicB, wpm, false});
        const int idle = platform::readKeyPort();
        lines = machine::idleKeyLines & ~line;
        EXPECT_TRUE(platform::keyIsDown(idle)) << line;
        // A hold of 0.2 dot is 12 ms. A dit from the keyer would still be down after it, so the
        // release read below, with no further wait, shows that the keyer is not involved.
        machine::waitUntil(machine::now() + 0.2 * dot);
        lines = machine::idleKeyLines;
        EXPECT_FALSE(platform::keyIsDown(idle)) << line;
        machine::setPortReader(nullptr);
    }
}
