// The picture of the two pieces of equipment across the top of the main screen. Faces are
// painted dark grey inside white outlines and then given black edges, so the cabinets read
// as boxes seen from the upper left.
#include "screen/radio_panel.h"

#include <cmath>
#include <initializer_list>

#include "platform/screen.h"
#include "platform/sound.h"
#include "screen/main_screen.h"
#include "screen/main_screen_layout.h"
#include "state/core_state.h"

namespace {

// Must equal the colour dial() paints the dial's face with, since eraseTuningNeedle wipes by
// drawing over in it.
constexpr int dialFaceColour = 7;

using platform::Shape;

using Point = PanelPoint;

void line(Point a, Point b, int colour) { platform::drawLine(a.x, a.y, b.x, b.y, colour); }

// Joins each point to the one before it. An outline closes only when its first point is repeated
// at the end; a single point draws nothing.
void chain(std::initializer_list<Point> points, int colour) {
    const Point* previous = nullptr;
    for (const Point& p : points) {
        if (previous) line(*previous, p, colour);
        previous = &p;
    }
}

void box(Point a, Point b, int colour) { platform::drawLine(a.x, a.y, b.x, b.y, colour, Shape::box); }

void filledBox(Point a, Point b, int colour) {
    platform::drawLine(a.x, a.y, b.x, b.y, colour, Shape::filledBox);
}

void circle(Point c, double radius, int colour) { platform::drawCircle(c.x, c.y, radius, colour); }

void arc(Point c, double radius, int colour, double start, double end) {
    platform::drawCircle(c.x, c.y, radius, colour, start, end);
}

// Spreads from p until it meets the border colour and passes over every other colour, so a closed
// outline in that colour must already stand around p.
void fill(Point p, int paint, int border) { platform::floodFill(p.x, p.y, paint, border); }

void captureImage(Point a, Point b, platform::Image& image) {
    platform::captureImage(a.x, a.y, b.x, b.y, image);
}

// A round knob with its index line and a shadow arc on its right.
void knob(double x, double y) {
    circle({x, y}, 3, 0);
    fill({x, y}, 0, 0);
    line({x, y + 1.5}, {x, y + 3}, 7);
    arc({x + 1, y}, 3, 0, -1.5708, 1.57);
}

// The meter face of the right cabinet: scale, needle and pivot; the shadow is drawn after.
void rightMeter(double left, Point pivot, Point needleEnd, int needleColour) {
    filledBox({left, 64}, {left + 12, 75}, 7);
    line({left, 66}, {left + 12, 66}, 1);
    line(pivot, needleEnd, needleColour);
    arc(pivot, 7, needleColour, 0.6, 2.54);
    // Black covers the arc from 1 to 2.54 radians, so only its right end, 0.6 to 1, keeps the
    // needle's colour.
    arc(pivot, 7, 0, 1, 2.54);
    circle(pivot, 1, 0);
    fill(pivot, 0, 0);
}

// Box, pivots and lever of the send/receive switch; the knob sits up or down.
void leverBox(Point knobCentre, Point upperArmStart, Point lowerArmStart, Point leverFill) {
    filledBox({102, 31}, {116, 51}, 8);
    circle({110, 47}, 1, 0);
    circle({110, 33}, 1, 0);
    filledBox({109, 35}, {111, 45}, 0);
    // The start angle is larger than the end, so the arc passes through zero and makes the right
    // half of the circle.
    arc({110, 40}, 1.5, 6, 4.71, 1.575);
    circle(knobCentre, 1.5, 6);
    fill(knobCentre, 0, 6);
    line(upperArmStart, {110, 42}, 6);
    line(lowerArmStart, {110, 38}, 6);
    // Relies on the arms, the knob's circle and the arc drawn before it in colour 6, which hold
    // the paint in.
    fill(leverFill, 7, 6);
}

void leftCabinet(int needle) {
    box({10, 30}, {80, 80}, 15);
    // The fill comes before the black edges and the details: it stops only at colour 15, so it
    // would run through a black edge and paint over whatever already stood on the face.
    fill({11, 31}, 8, 15);

    chain({{10, 80}, {30, 95}, {100, 95}, {80, 80}, {10, 80}}, 15);
    fill({30, 90}, 8, 15);
    line({10, 80}, {80, 80}, 0);
    chain({{27, 82}, {43, 93}, {83, 93}, {67, 82}, {27, 82}}, 0);

    chain({{80, 80}, {100, 95}, {100, 45}, {80, 30}, {80, 80}}, 15);
    fill({90, 80}, 8, 15);
    line({80, 80}, {100, 95}, 0);
    line({80, 80}, {80, 30}, 0);

    chain({{20, 30}, {21, 26}, {24, 26}, {25, 30}}, 15);
    chain({{65, 30}, {66, 26}, {69, 26}, {70, 30}}, 15);

    filledBox(meterImageFrom, meterImageTo, 7);
    line({13, 66}, {25, 66}, 1);
    chain({{13, 75}, {14, 76}, {26, 76}, {26, 65}, {25, 64}}, 0);
    line({13, 75}, {25, 75}, 0);

    line(meterPivot, needleAtRest, needle);
    arc(meterPivot, 7, needle, 0.6, 2.54);
    arc(meterPivot, 7, 0, 1, 2.54);
    circle(meterPivot, 1, 0);
    fill(meterPivot, 0, 0);
}

void dial(CoreState& s, int needle) {
    filledBox({30, 55}, {60, 75}, 0);
    filledBox({31, 56}, {59, 74}, 7);

    drawDialHubRim();
    circle(dialHub, 5, 0);
    // The black frame's lower edge, y 55 to 56, cuts the hub's circle in two, and this fill stops
    // at black, so each half needs its own.
    fill({45, 58}, 0, 0);
    fill({45, 50}, 0, 0);

    drawDialScale(needle, s.dialAngle);

    chain({{30, 75}, {32, 77}, {62, 77}, {62, 57}, {60, 55}}, 0);
    line({60, 75}, {62, 77}, 0);

    circle({70, 60}, 6.5, 0);
    circle({70, 60}, 5.5, 0);
    // The knob is filled from the outside in: the ring between the two circles, the face inside
    // it, then the centre. Each fill is held by black circles already drawn.
    fill({70, 66}, 0, 0);
    circle({69, 60}, 3, 0);
    fill({70, 64}, 7, 0);
    fill({70, 60}, 0, 0);
    circle({70, 60}, 3, 0);

    // The marker lies across the knob's black ring. An outline in colour 14 lets the fill cover
    // the ring inside it, where a black border would stop it; the outline then turns black.
    box({68, 65}, {72, 68}, 14);
    fill({70, 67}, 7, 14);
    box({68, 65}, {72, 68}, 0);

    for (double x : {66.0, 74.0}) {
        circle({x, 54}, 2, 0);
        fill({x, 54}, 0, 0);
    }
}

void leftFront(int needle) {
    // Centres at x 22, 34, 46, 58 and 70.
    for (int i = 1; i <= 5; ++i) knob(10 + 12 * i, 38);

    circle({70, 73}, 2, 5);
    fill({70, 73}, 6, 5);

    // Seven columns by eight rows of dots, from (14, 46) to (26, 60).
    for (int a = 1; a <= 13; a += 2)
        for (int b = 1; b <= 15; b += 2) circle({13.0 + a, 45.0 + b}, 0.4, 0);

    line(meterPivot, needleKeyed, 7);
    line(meterPivot, needleAtRest, needle);
}

// Draws the lever raised and then lowered only to capture the two images. Nothing of this stays on
// the screen, as rightCabinet paints over the same area next.
void levers(CoreState& s) {
    leverBox({105, 44}, {105, 46}, {105, 42}, {107, 44});
    captureImage(leverImageFrom, leverImageTo, s.keyUpImage);

    // Wipes the raised lever, so that none of it shows in the second image.
    filledBox({100, 30}, {170, 80}, 1);
    leverBox({105, 36}, {105, 38}, {105, 34}, {108, 39});
    captureImage(leverImageFrom, leverImageTo, s.keyDownImage);
}

void rightCabinet(int needle) {
    filledBox({100, 30}, {170, 80}, 1);
    box({100, 30}, {170, 80}, 15);
    // Turns the front from colour 1 to dark grey up to the white outline. Meters, knobs and
    // sockets have to come later, or this fill would cover them.
    fill({161, 70}, 8, 15);
    line({100, 30}, {100, 80}, 0);

    chain({{100, 80}, {120, 95}, {190, 95}, {170, 80}, {100, 80}}, 15);
    fill({120, 90}, 8, 15);
    line({100, 80}, {170, 80}, 0);
    chain({{117, 82}, {133, 93}, {173, 93}, {157, 82}, {117, 82}}, 0);

    chain({{170, 80}, {190, 95}, {190, 45}, {170, 30}, {170, 80}}, 15);
    fill({180, 80}, 8, 15);
    line({170, 80}, {190, 95}, 0);
    line({170, 80}, {170, 30}, 0);

    chain({{110, 30}, {111, 26}, {114, 26}, {115, 30}}, 15);
    chain({{155, 30}, {156, 26}, {159, 26}, {160, 30}}, 15);

    rightMeter(113, {119, 65}, {113, 70}, needle);
    chain({{113, 75}, {114, 76}, {126, 76}, {126, 65}, {125, 64}}, 0);
    line({113, 75}, {125, 75}, 0);

    rightMeter(128, {134, 65}, {138, 71}, needle);
    chain({{128, 75}, {129, 76}, {141, 76}, {141, 65}, {141, 64}}, 0);
    line({128, 75}, {140, 75}, 0);

    for (int i = 1; i <= 2; ++i) knob(115 + 15 * i, 38);
    for (int i = 1; i <= 2; ++i) knob(135 + 12 * i, 68);

    circle({107, 73}, 2, 5);
    fill({107, 73}, 6, 5);

    circle({160, 38}, 1.5, 0);
    fill({160, 38}, 0, 0);
    circle({156, 36}, 1.5, 0);
    line({156, 38}, {160, 40}, 0);
    line({156, 34}, {160, 36}, 0);
    fill({158, 36}, 0, 0);

    chain({{156, 36}, {152, 32}, {150, 30}, {150, 28}, {155, 25}, {165, 24}, {180, 23}}, 7);
}

}  // namespace

// Uses the angle in the state, so it must run before dialAngle changes; otherwise the old needle
// stays on the dial. The scale is broken where the needle crossed it until drawTuningDial draws it
// again.
void eraseTuningNeedle(CoreState& s) {
    platform::sideToneOff();
    drawTuningNeedle(s.dialAngle, dialFaceColour);
}

void drawDialScale(int scaleColour, int dialAngle) {
    // The radii are 15.5, 13, 10.5 and 8. The needle reaches from 5 to 17 and so crosses all four
    // arcs, which is why it is drawn last.
    for (int i = 1; i <= 4; ++i)
        platform::drawCircle(dialPivot.x, dialPivot.y, 18 - 2.5 * i, scaleColour, 0.6, 2.54);
    drawTuningNeedle(dialAngle, 0);
}

// The rim's arcs run from 1.6 to 0.7 times 3.14, the needle's pi.
void drawDialHubRim() {
    // Three arcs, with their centres at y 54.2, 54.6 and 55, make the rim look thick.
    for (int k = 2; k <= 10; k += 4) platform::drawCircle(45.1, 54 + 0.1 * k, 5, 0, 5.024, 2.198);
}

void drawTuningDial(CoreState& s) {
    drawDialScale(meterNeedleColour, s.dialAngle);
    drawDialHubRim();
    // The outline is first drawn in colour 1 so that one fill covers the whole hub, past the black
    // frame edge that crosses it; then it is drawn again in black.
    circle(dialHub, 5, 1);
    platform::floodFill(45, 50, 0, 1);
    circle(dialHub, 5, 0);
}

// Drawing and wiping share this rounding, so the same angle gives the same line and the wipe
// covers the needle exactly. At 90 degrees the line runs from (45, 60) to (45, 72), straight up.
void drawTuningNeedle(int dialAngle, int colour) {
    // Kept quirk: 3.14 for pi, as the needle has always been drawn; at 120 degrees its ends
    // fall on other units than with an exact pi.
    const double a = dialAngle * 3.14 / 180;
    // Whole window units, halves to the even neighbour.
    auto unit = [](double v) { return std::nearbyint(v); };
    const PanelPoint p = dialPivot;
    platform::drawLine(unit(p.x + 5 * std::cos(a)), unit(p.y + 5 * std::sin(a)), unit(p.x + 17 * std::cos(a)),
                       unit(p.y + 17 * std::sin(a)), colour);
}

// The order matters, as several steps paint over earlier ones or capture what stands on the screen
// at that moment. It ends with the panel system selected and the lever lowered.
void drawPanel(CoreState& s) {
    selectPanelSystem();
    const int needle = meterNeedleColour;

    leftCabinet(needle);
    // Captured while the scale is whole and the needle at rest: leftFront later draws a line in
    // the face's colour across the scale, which would otherwise be part of the image.
    captureImage(meterImageFrom, meterImageTo, s.meterImage);
    dial(s, needle);
    leftFront(needle);
    levers(s);
    rightCabinet(needle);
    // rightCabinet has left the switch's place bare, so the lever is put there from the image
    // captured in levers.
    showLeverLowered(s);
}
