// A click on the key bar, as the web page maps it, lands on the box the main screen drew.
#include <gtest/gtest.h>

#include <vector>

#include "platform/key_bar_place.h"
#include "platform/machine/machine.h"
#include "platform/web/web_keys.h"
#include "screen/main_screen.h"
#include "state/core_state.h"
#include "support/test_machine.h"

namespace {

constexpr int boxColour = 5;

TEST(KeyBarClicks, EachDrawnBoxIsItsKeyAndTheGapsAreNone) {
    TestMachine tm;
    CoreState s;
    drawFrames(s);
    const int y = (platform::keyBar.top + platform::keyBar.bottom) / 2;
    // The boxes' upright edges on a row through the middle of the bar, left to right.
    std::vector<int> edges;
    for (int x = 0; x < machine::screenWidth; ++x)
        if (machine::framebuffer()[y * machine::screenWidth + x] == boxColour) edges.push_back(x);
    ASSERT_EQ(edges.size(), 2u * platform::keyBar.keys);
    for (int key = 1; key <= platform::keyBar.keys; ++key) {
        const int left = edges[2 * (key - 1)];
        const int right = edges[2 * (key - 1) + 1];
        for (int x = left + 1; x < right; ++x) EXPECT_EQ(machine::keyBarBox(x, y), key) << x;
        if (key < platform::keyBar.keys) {
            for (int x = right + 1; x < edges[2 * key]; ++x) EXPECT_EQ(machine::keyBarBox(x, y), 0) << x;
        }
    }
    EXPECT_EQ(machine::keyBarBox(edges.front() + 1, platform::keyBar.top - 1), 0);
    EXPECT_EQ(machine::keyBarBox(edges.front() + 1, platform::keyBar.bottom + 1), 0);
}

}  // namespace
