// The straight key as the game sees it: the port status byte, the keyboard controller's last
// scan code and keyIsDown built from them.
#include <gtest/gtest.h>

#include <vector>

#include "platform/input.h"
#include "platform/machine/input/key_lines.h"
#include "platform/machine/machine.h"
#include "support/test_machine.h"

namespace {

// Down is judged against a status read beforehand, not against a fixed value, so each test takes
// its idle reading before it changes a line.
TEST(KeyPort, KeyLinesChangeThePortStatus) {
    TestMachine m;
    const int idle = platform::readKeyPort();
    EXPECT_FALSE(platform::keyIsDown(idle));
    for (auto line : {machine::KeyLine::keyboard, machine::KeyLine::script}) {
        machine::setKeyLine(line, true);
        EXPECT_NE(platform::readKeyPort(), idle);
        EXPECT_TRUE(platform::keyIsDown(idle));
        machine::setKeyLine(line, false);
        // The release must restore the exact idle status, or the next line's round would start
        // from a key that reads as down.
        EXPECT_EQ(platform::readKeyPort(), idle);
    }
    // Both lines down and one released: still down.
    machine::setKeyLine(machine::KeyLine::keyboard, true);
    machine::setKeyLine(machine::KeyLine::script, true);
    machine::setKeyLine(machine::KeyLine::keyboard, false);
    EXPECT_TRUE(platform::keyIsDown(idle));
}

TEST(KeyPort, KeyHeldAtStartReadsDownWhenReleased) {
    TestMachine m;
    machine::setKeyLine(machine::KeyLine::script, true);
    // The reading is taken with the key held, so that state counts as rest and letting go is the
    // change that reads as down.
    const int idle = platform::readKeyPort();
    EXPECT_FALSE(platform::keyIsDown(idle));
    machine::setKeyLine(machine::KeyLine::script, false);
    EXPECT_TRUE(platform::keyIsDown(idle));
}

TEST(KeyPort, PortReaderClearsBitsOfTheStatus) {
    TestMachine m;
    int lines = machine::idleKeyLines;
    // The reader captures lines by reference, so each later assignment shows up at the next
    // reading of the port.
    machine::setPortReader([&] { return lines; });
    const int idle = platform::readKeyPort();
    lines = machine::idleKeyLines & ~machine::ctsLine;
    EXPECT_TRUE(platform::keyIsDown(idle));
    lines = machine::idleKeyLines;
    EXPECT_FALSE(platform::keyIsDown(idle));
    // The local that the reader refers to is destroyed before the machine, so the reader is
    // removed while both still exist.
    machine::setPortReader({});
}

TEST(KeyPort, KeypadZeroAndTheDownArrowAreDownFromTheirMakeCodeToTheirBreakCode) {
    for (int scan : {platform::scanInsert, platform::scanDown}) {
        // A new machine for each scan code keeps the first key's state and buffered press out of
        // the second round.
        TestMachine m;
        const int idle = platform::readKeyPort();
        machine::pressExtended(scan);
        EXPECT_EQ(platform::readKeyboardScan(), scan);
        EXPECT_TRUE(platform::keyIsDown(idle)) << scan;
        machine::releaseExtended(scan);
        // The break code is the make code with its high bit set. It replaces the make code as the
        // last scan code, and that ends the key's down state.
        EXPECT_EQ(platform::readKeyboardScan(), scan | 0x80);
        EXPECT_FALSE(platform::keyIsDown(idle)) << scan;
        // The press is also an extended key in the buffer, which key sampling empties.
        EXPECT_EQ(platform::pollKey(), std::string(1, '\0') + char(scan));
    }
    TestMachine m;
    const int idle = platform::readKeyPort();
    machine::pressExtended(machine::scanUp);
    EXPECT_FALSE(platform::keyIsDown(idle)) << "the Up arrow is no key";
}

TEST(Keyboard, OrdinaryKeysComeOutOneByteEachInOrder) {
    TestMachine m;
    // Looping over a std::string leaves out the literal's closing zero, which a loop over the bare
    // array would press as one more key.
    for (char c : std::string("a\rZ\b\x1b")) machine::pressCharacter(c);
    for (char c : std::string("a\rZ\b\x1b")) EXPECT_EQ(platform::pollKey(), std::string(1, c));
    EXPECT_EQ(platform::pollKey(), "");
}

// Break-in: the key's changes during waits, at the time each wait took them in.
TEST(KeyPort, AWatchNotesEachChangeOfTheKeyAtItsTime) {
    TestMachine m;
    const int idle = platform::readKeyPort();
    EXPECT_TRUE(platform::endKeyingWatch().empty());
    platform::watchKeying(idle);
    // Nothing changes during this wait. Its 0.05 s must not appear among the runs, which start
    // with the first press.
    machine::waitUntil(machine::now() + 0.05);
    EXPECT_FALSE(platform::keyingSeen());
    machine::setKeyLine(machine::KeyLine::script, true);
    // A line change is noticed by the next wait, so keyingSeen is asked only after one. The change
    // counts from where that wait begins, which makes this run the full 0.06 s.
    machine::waitUntil(machine::now() + 0.06);
    EXPECT_TRUE(platform::keyingSeen());
    machine::setKeyLine(machine::KeyLine::script, false);
    machine::waitUntil(machine::now() + 0.18);
    machine::setKeyLine(machine::KeyLine::script, true);
    machine::waitUntil(machine::now() + 0.02);
    // The runs alternate from the first press: down 0.06, up 0.18, down 0.02. Ending the watch
    // closes the last one although the key has not been released.
    const std::vector<double> runs = platform::endKeyingWatch();
    // The size check stops the test on failure, because the lines below index all three entries.
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_NEAR(runs[0], 0.06, 1e-6);
    EXPECT_NEAR(runs[1], 0.18, 1e-6);
    EXPECT_NEAR(runs[2], 0.02, 1e-6);  // still held
    // Ending the watch also resets what was seen, even with the key still down.
    EXPECT_FALSE(platform::keyingSeen());
}

}  // namespace
