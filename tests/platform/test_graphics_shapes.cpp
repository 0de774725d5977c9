// Circles and arcs, flood fill, capture and put.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "platform/screen.h"
#include "support/test_machine.h"
#include "test_screen_probe.h"

using platform::Shape;
constexpr double pi = std::numbers::pi;

namespace {

// Googletest builds a fresh fixture object for each test, so the viewports and windows that tests
// set need no undoing.
struct GraphicsShapes : ::testing::Test {
    TestMachine machine;
};

// Calls f(x, y) for every pixel of the colour.
template <class F>
void forEachPixel(int colour, F f) {
    // The scan covers the whole screen, so a check in f also catches stray pixels far from the
    // shape. If no pixel has the colour, f is not called and its checks pass unseen; callers
    // therefore also test single pixels or count the calls.
    for (int y = 0; y < machine::screenHeight; ++y)
        for (int x = 0; x < machine::screenWidth; ++x)
            if (probe::pixel(x, y) == colour) f(x, y);
}

TEST_F(GraphicsShapes, ACircleLiesOnItsRadius) {
    platform::drawCircle(320, 240, 50, 15);
    for (auto [x, y] : {std::pair(370, 240), std::pair(270, 240), std::pair(320, 190), std::pair(320, 290)})
        EXPECT_EQ(probe::pixel(x, y), 15) << x << "," << y;
    EXPECT_EQ(probe::pixel(320, 240), 0);
    // Each pixel must lie 49.25 to 50.75 from the centre. The circumference is about 314, and a
    // thin outline that steps diagonally needs roughly 283 pixels, so a count above 250 rules out
    // large gaps.
    int n = 0;
    forEachPixel(15, [&](int x, int y) {
        EXPECT_NEAR(std::hypot(x - 320, y - 240), 50, 0.75) << x << "," << y;
        ++n;
    });
    EXPECT_GT(n, 250);
}

TEST_F(GraphicsShapes, TheAspectSetsTheYRadiusOrAboveOneTheXRadius) {
    // An aspect of 0.5 keeps the x radius at 50 and halves the y radius to 25, so the top is at
    // row 240 - 25 = 215 and row 190 stays empty.
    platform::drawCircle(320, 240, 50, 15, 0, 2 * pi, 0.5);
    EXPECT_EQ(probe::pixel(370, 240), 15);
    EXPECT_EQ(probe::pixel(320, 215), 15);
    EXPECT_EQ(probe::pixel(320, 190), 0);
    // The first ellipse set (370, 240), which must be empty after the second.
    platform::clearScreen(0);
    // With aspect 2 the y radius keeps the 50 and the x radius becomes 50 / 2 = 25, which puts the
    // right end at 345.
    platform::drawCircle(320, 240, 50, 15, 0, 2 * pi, 2);
    EXPECT_EQ(probe::pixel(345, 240), 15);
    EXPECT_EQ(probe::pixel(320, 190), 15);
    EXPECT_EQ(probe::pixel(370, 240), 0);
}

TEST_F(GraphicsShapes, TheRadiusIsMeasuredAlongXInWindowUnits) {
    platform::setViewport(10, 10, 629, 310);
    platform::setWindow(0, 0, 200, 100, false);  // 3.095 pixels a unit across, 3 up
    // The radius is 10 * 3.095 = 30.95, rounded to 31. Scaling the height by the y axis instead
    // would give 30 and put the top at row 130 rather than 129.
    platform::drawCircle(100, 50, 10, 15);
    // Centre (320, 160), radius 31 pixels both ways.
    EXPECT_EQ(probe::pixel(351, 160), 15);
    EXPECT_EQ(probe::pixel(289, 160), 15);
    EXPECT_EQ(probe::pixel(320, 129), 15);
    EXPECT_EQ(probe::pixel(320, 191), 15);
}

TEST_F(GraphicsShapes, AnArcRunsCounterClockwiseOnTheScreen) {
    // Angle 0 is the right end and pi / 2 the top. Rows count downwards, so the upper-right
    // quarter has x >= 320 and y <= 240.
    platform::drawCircle(320, 240, 50, 15, 0, pi / 2);
    EXPECT_EQ(probe::pixel(370, 240), 15);
    EXPECT_EQ(probe::pixel(320, 190), 15);
    forEachPixel(15, [](int x, int y) {
        EXPECT_GE(x, 320);
        EXPECT_LE(y, 240);
    });

    // In an upward window as well: angles are as seen, not as the window's y runs.
    platform::clearScreen(0);
    platform::setWindow(0, 0, 639, 479, false);  // the centre lands on pixel row 239
    platform::drawCircle(320, 240, 50, 14, 0, pi / 2);
    EXPECT_EQ(probe::pixel(320, 189), 14);
    forEachPixel(14, [](int x, int y) {
        EXPECT_GE(x, 320);
        EXPECT_LE(y, 239);
    });
}

TEST_F(GraphicsShapes, AnArcWhoseStartLiesPastItsEndWrapsThroughZero) {
    // From the bottom (3 pi / 2) through 0 at the right to the top (pi / 2) is the right half, so
    // the leftmost point of the full circle must stay empty.
    platform::drawCircle(320, 240, 50, 15, 3 * pi / 2, pi / 2);
    EXPECT_EQ(probe::pixel(370, 240), 15);
    EXPECT_EQ(probe::pixel(270, 240), 0);
    forEachPixel(15, [](int x, int) { EXPECT_GE(x, 320); });
}

TEST_F(GraphicsShapes, ANegativeAngleAlsoDrawsTheRadiusToThatEnd) {
    // The minus sign only asks for the radius; the arc itself runs from pi / 2 to pi. Rows 191 to
    // 240 are 50 pixels including the centre, while row 190 belongs to the arc's end.
    platform::drawCircle(320, 240, 50, 15, -pi / 2, pi);
    EXPECT_EQ(probe::count(15, 320, 191, 320, 240), 50) << "the radius straight up";
    EXPECT_EQ(probe::count(15, 321, 0, 639, 479), 0) << "the arc is the upper-left quarter";
    platform::clearScreen(0);
    // Here the end angle carries the sign, and the arc is the lower-left quarter. Rows 241 to 290
    // again make 50 pixels, this time with the arc's end and without the centre.
    platform::drawCircle(320, 240, 50, 15, pi, -(3 * pi / 2));
    EXPECT_EQ(probe::count(15, 320, 241, 320, 290), 50) << "the radius straight down";
    EXPECT_EQ(probe::count(15, 321, 0, 639, 479), 0);
    EXPECT_EQ(probe::count(15, 0, 0, 639, 239), 0);
}

TEST_F(GraphicsShapes, FloodFillStopsAtTheBorderColour) {
    platform::drawLine(100, 100, 200, 200, 15, Shape::box);
    platform::floodFill(150, 150, 4, 15);
    // The box spans 101 pixels a side, leaving 99 by 99 inside. Equal counts for the screen and
    // the interior show that nothing was painted outside, and 4 * 101 - 4 = 400 that the outline
    // is whole.
    EXPECT_EQ(probe::count(4), 99 * 99);
    EXPECT_EQ(probe::count(4, 101, 101, 199, 199), 99 * 99);
    EXPECT_EQ(probe::count(15), 400);
}

TEST_F(GraphicsShapes, FloodFillStartingOnTheBorderDoesNothing) {
    platform::drawLine(100, 100, 200, 200, 15, Shape::box);
    platform::floodFill(100, 150, 4, 15);
    EXPECT_EQ(probe::count(4), 0);
}

TEST_F(GraphicsShapes, FloodFillDoesNotLeakOutOfACircle) {
    // Small and fractional radii leave the fewest pixels to close the outline, where a gap is
    // likeliest.
    for (double radius : {1.0, 3.0, 7.5, 40.0}) {
        platform::clearScreen(0);
        platform::drawCircle(320, 240, radius, 15);
        platform::floodFill(320, 240, 8, 15);
        // The area checked ends just above the circle: for radius 7.5 it is rows 0 to 231. The
        // later check for some paint keeps a fill that does nothing from passing.
        EXPECT_EQ(probe::count(8, 0, 0, 639, 239 - int(radius) - 1), 0) << radius;
        EXPECT_EQ(probe::pixel(0, 0), 0) << radius;
        EXPECT_GT(probe::count(8), 0) << radius;
    }
}

TEST_F(GraphicsShapes, FloodFillDoesNotSlipBetweenTheDiagonalPixelsOfALine) {
    // A triangle whose long side is a pure diagonal: its pixels touch only at corners.
    platform::drawLine(10, 10, 110, 10, 15);
    platform::drawLine(10, 10, 10, 110, 15);
    // This side runs along x + y = 120. A fill that stepped diagonally would pass between its
    // pixels, so spreading must go only sideways and up or down.
    platform::drawLine(10, 110, 110, 10, 15);
    platform::floodFill(20, 20, 4, 15);
    // The interior holds 98 * 99 / 2 = 4851 pixels. The square from (61, 61) lies wholly beyond
    // the diagonal, since 61 + 61 is already 122.
    EXPECT_GT(probe::count(4), 4000);
    EXPECT_EQ(probe::pixel(100, 100), 0);
    EXPECT_EQ(probe::count(4, 61, 61, 639, 479), 0);
}

TEST_F(GraphicsShapes, FloodFillIsBoundedByThePaintColourToo) {
    platform::drawLine(100, 100, 200, 200, 15, Shape::box);
    // The dividing line has the paint colour, not the border colour, yet it must stop the fill:
    // the 49 columns to its right stay 0.
    platform::drawLine(150, 101, 150, 199, 4);
    platform::floodFill(120, 150, 4, 15);
    EXPECT_EQ(probe::count(0, 101, 101, 149, 199), 0);
    EXPECT_EQ(probe::count(0, 151, 101, 199, 199), 49 * 99);
}

TEST_F(GraphicsShapes, FloodFillWithPaintEqualToBorderFillsUpToThatColour) {
    platform::drawLine(0, 0, 639, 479, 7, Shape::filledBox);
    platform::drawCircle(320, 240, 20, 0);
    // The seed has colour 7 and differs from both paint and border, so the fill can start. It
    // covers (335, 240), 15 from the centre, but not (341, 240), just past the outline at 340.
    platform::floodFill(320, 240, 0, 0);
    EXPECT_EQ(probe::pixel(320, 240), 0);
    EXPECT_EQ(probe::pixel(335, 240), 0);
    EXPECT_EQ(probe::pixel(341, 240), 7);
    EXPECT_EQ(probe::pixel(0, 0), 7);
}

TEST_F(GraphicsShapes, FloodFillStaysInsideTheViewport) {
    platform::setViewport(100, 100, 199, 199);
    // The seed counts from the viewport's corner, so it is screen pixel (110, 110). Nothing is
    // drawn in the border colour, which leaves the viewport's edge as the only limit.
    platform::floodFill(10, 10, 4, 15);
    EXPECT_EQ(probe::count(4), 100 * 100);
    EXPECT_EQ(probe::count(4, 100, 100, 199, 199), 100 * 100);
}

TEST_F(GraphicsShapes, ACapturedImageIsPutBackPixelForPixel) {
    // Each column has its own colour, so a sideways shift or mirroring would show.
    for (int i = 0; i < 10; ++i) platform::drawLine(10 + i, 10, 10 + i, 14, i);
    platform::Image image;
    // The corners are given lower right first; the size still comes out as 10 by 5.
    platform::captureImage(19, 14, 10, 10, image);
    EXPECT_EQ(image.width, 10);
    EXPECT_EQ(image.height, 5);
    // The ground of 7 shows that the put also writes colour 0, which the image's first column
    // holds, and that it stops after 10 columns and 5 rows.
    platform::drawLine(100, 100, 120, 120, 7, Shape::filledBox);
    platform::putImage(100, 100, image);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 10; ++x) EXPECT_EQ(probe::pixel(100 + x, 100 + y), x) << x << "," << y;
    EXPECT_EQ(probe::pixel(110, 100), 7);
    EXPECT_EQ(probe::pixel(100, 105), 7);
}

TEST_F(GraphicsShapes, InAnUpwardWindowThePutPointIsTheLowerLeftCorner) {
    platform::setViewport(0, 0, 99, 99);
    platform::setWindow(0, 0, 99, 99, false);  // one unit a pixel, y = 99 - row
    // Window y 20 to 29 are pixel rows 79 up to 70, so the image is 5 wide and 10 high, with the
    // marker in its top row.
    platform::drawLine(10, 20, 14, 29, 9, Shape::filledBox);
    platform::drawLine(10, 29, 10, 29, 14);  // marks the top-left pixel
    platform::Image image;
    platform::captureImage(10, 20, 14, 29, image);
    ASSERT_EQ(image.height, 10);
    platform::putImage(50, 40, image);
    // The bottom row lands on y 40 (pixel row 59), the marked top row nine rows higher.
    EXPECT_EQ(probe::pixel(50, 50), 14);
    // The 5 by 10 image has 50 pixels, one of which is the marker in colour 14.
    EXPECT_EQ(probe::count(9, 50, 50, 54, 59), 49);

    // Screen-oriented, the point is the upper-left corner.
    platform::setWindow(0, 0, 99, 99, true);
    platform::putImage(70, 10, image);
    EXPECT_EQ(probe::pixel(70, 10), 14);
    EXPECT_EQ(probe::count(9, 70, 10, 74, 19), 49);
}

TEST_F(GraphicsShapes, APutIsClippedToTheViewport) {
    platform::drawLine(0, 0, 9, 9, 12, Shape::filledBox);
    platform::Image image;
    platform::captureImage(0, 0, 9, 9, image);
    // Without clearing, the source square would still be on the screen and add its 100 pixels to
    // the count.
    platform::clearScreen(0);
    platform::setViewport(0, 0, 49, 49);
    platform::putImage(45, 45, image);
    // Of the 10 by 10 image only columns and rows 45 to 49 fit, which is 5 * 5 = 25.
    EXPECT_EQ(probe::count(12), 25);
    EXPECT_EQ(probe::count(12, 45, 45, 49, 49), 25);
}

}  // namespace
