// Viewport, window and the straight-line shapes.
#include <gtest/gtest.h>

#include "platform/screen.h"
#include "support/test_machine.h"
#include "test_screen_probe.h"

using platform::Shape;

namespace {

struct GraphicsView : ::testing::Test {
    TestMachine machine;
};

// Draws a one-pixel dot at a point and tells where it landed; -1, -1 when clipped away.
std::pair<int, int> dotAt(double x, double y) {
    // A line whose ends coincide is a single pixel, so it goes through the same mapping and
    // clipping as other lines.
    platform::drawLine(x, y, x, y, 15);
    std::pair<int, int> where{-1, -1};
    // The last match wins, so the screen must hold no other pixel of colour 15 when this is
    // called.
    for (int py = 0; py < machine::screenHeight; ++py)
        for (int px = 0; px < machine::screenWidth; ++px)
            if (probe::pixel(px, py) == 15) where = {px, py};
    // Erasing the dot lets a test call this repeatedly, but it also wipes anything the test drew
    // before.
    platform::clearScreen(0);
    return where;
}

using Pixel = std::pair<int, int>;

TEST_F(GraphicsView, WithoutViewportOrWindowCoordinatesArePixels) {
    EXPECT_EQ(dotAt(10, 20), Pixel(10, 20));
    // Fractions go to the nearest pixel: 1.4 becomes 1 and 1.6 becomes 2, where truncation would
    // give 1 for both.
    EXPECT_EQ(dotAt(1.4, 1.6), Pixel(1, 2));
    EXPECT_EQ(dotAt(639, 479), Pixel(639, 479));
}

TEST_F(GraphicsView, AViewportWithoutWindowCountsFromItsCorner) {
    platform::setViewport(100, 50, 199, 149);
    EXPECT_EQ(dotAt(0, 0), Pixel(100, 50));
    EXPECT_EQ(dotAt(5, 7), Pixel(105, 57));
    // These two points lie one pixel outside, at screen columns 99 and 200, and must vanish rather
    // than be moved to the edge.
    EXPECT_EQ(dotAt(-1, 0), Pixel(-1, -1));
    EXPECT_EQ(dotAt(100, 0), Pixel(-1, -1));
    platform::resetViewport();
    EXPECT_EQ(dotAt(5, 7), Pixel(5, 7));
}

TEST_F(GraphicsView, AnUpwardWindowPutsItsSmallerYAtTheBottom) {
    platform::setViewport(10, 10, 629, 310);
    platform::setWindow(0, 0, 200, 100, false);
    EXPECT_EQ(dotAt(0, 0), Pixel(10, 310));
    EXPECT_EQ(dotAt(200, 100), Pixel(629, 10));
    EXPECT_EQ(dotAt(100, 50), Pixel(320, 160));
    // Across, 10 + 45 * 619 / 200 = 149.3 gives column 149; upwards, 310 - 60 * 3 gives row 130.
    EXPECT_EQ(dotAt(45, 60), Pixel(149, 130));
    // The corners may be given in any order.
    platform::setWindow(200, 100, 0, 0, false);
    EXPECT_EQ(dotAt(0, 0), Pixel(10, 310));
}

TEST_F(GraphicsView, AScreenOrientedWindowPutsItsSmallerYAtTheTop) {
    platform::setViewport(10, 1, 630, 399);
    // The window's height of 398 units matches the viewport's 398 pixel steps, so y equals the
    // row. Across, a unit is 6.2 pixels: 1 lands at 16.2 and 99 at 623.8, rounded to 16 and 624.
    platform::setWindow(0, 1, 100, 399, true);
    EXPECT_EQ(dotAt(0, 1), Pixel(10, 1));
    EXPECT_EQ(dotAt(100, 399), Pixel(630, 399));
    EXPECT_EQ(dotAt(1, 250), Pixel(16, 250));
    EXPECT_EQ(dotAt(99, 338), Pixel(624, 338));
}

TEST_F(GraphicsView, AWindowWithoutViewportMapsOntoTheWholeScreen) {
    platform::setWindow(0, 0, 639, 479, false);
    EXPECT_EQ(dotAt(0, 0), Pixel(0, 479));
    EXPECT_EQ(dotAt(639, 479), Pixel(639, 0));
    // Once the window is gone y runs downwards again, so the origin returns from the bottom row to
    // the top.
    platform::resetWindow();
    EXPECT_EQ(dotAt(0, 0), Pixel(0, 0));
}

TEST_F(GraphicsView, TheViewportClipsLinesAndBoxes) {
    platform::setViewport(100, 50, 199, 149);
    // Row 10 of the viewport is screen row 60, and only columns 100 to 199 of the line survive.
    platform::drawLine(-50, 10, 500, 10, 15);
    EXPECT_EQ(probe::count(15), 100);
    EXPECT_EQ(probe::count(15, 100, 60, 199, 60), 100);
    platform::clearScreen(0);
    platform::drawLine(-10, -10, 1000, 1000, 14, Shape::filledBox);
    EXPECT_EQ(probe::count(14), 100 * 100);
    EXPECT_EQ(probe::count(14, 100, 50, 199, 149), 100 * 100);
    platform::clearScreen(0);
    // Clipping drops pixels and leaves the corners where they are. Pulling the corners in to the
    // viewport would draw a false outline along its edge.
    platform::drawLine(-10, -10, 1000, 1000, 13, Shape::box);
    EXPECT_EQ(probe::count(13), 0) << "the outline lies outside";
}

TEST_F(GraphicsView, LinesIncludeBothEnds) {
    platform::drawLine(0, 0, 7, 3, 15);
    EXPECT_EQ(probe::pixel(0, 0), 15);
    EXPECT_EQ(probe::pixel(7, 3), 15);
    // The line has one pixel for each of the columns 0 to 7, hence 8, not 7.
    EXPECT_EQ(probe::count(15), 8);
    // Drawn from bottom to top, the line still has both ends: rows 100 to 200 are 101 pixels.
    platform::drawLine(300, 200, 300, 100, 12);
    EXPECT_EQ(probe::count(12, 300, 100, 300, 200), 101);
}

TEST_F(GraphicsView, BoxesAreOutlinesOrFilledBetweenTheirCorners) {
    platform::drawLine(6, 8, 2, 3, 15, Shape::box);
    for (auto [x, y] : {Pixel(2, 3), Pixel(6, 3), Pixel(2, 8), Pixel(6, 8)})
        EXPECT_EQ(probe::pixel(x, y), 15);
    // The corners span 5 columns and 6 rows. Adding up the four sides counts each corner twice, so
    // 4 comes off and 18 remain.
    EXPECT_EQ(probe::count(15), 2 * (5 + 6) - 4);
    EXPECT_EQ(probe::pixel(4, 5), 0);
    platform::drawLine(20, 30, 24, 35, 9, Shape::filledBox);
    EXPECT_EQ(probe::count(9), 5 * 6);
    EXPECT_EQ(probe::count(9, 20, 30, 24, 35), 5 * 6);
}

TEST_F(GraphicsView, SelectingTheScreenAgainDropsViewportAndWindow) {
    platform::setViewport(100, 50, 199, 149);
    // If this window of one unit survived the call below, the point (5, 7) would fall outside it
    // and be clipped.
    platform::setWindow(0, 0, 1, 1, false);
    platform::setTextColour(3);
    platform::selectScreen();
    EXPECT_EQ(dotAt(5, 7), Pixel(5, 7));
    // The text colour goes back to 15 as well, not only the mapping.
    EXPECT_EQ(platform::textColour(), 15);
}

}  // namespace
