// Circles, ellipses and arcs. The radius is measured along x in window units; the aspect is
// the y radius over the x radius in pixels, and above 1 the radius is the y radius. An arc
// runs counter-clockwise on the screen from its start angle to its end angle (radians); a
// negative angle stands for its absolute value and also draws the radius to that end.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "platform/machine/screen/graphics_view.h"
#include "platform/machine/screen/lines.h"
#include "platform/screen.h"

namespace machine {
namespace {

constexpr double fullTurn = 2 * std::numbers::pi;

int wholePixels(double v) { return static_cast<int>(std::min(std::floor(v + 0.5), 32767.0)); }

// Calls plot(dx, dy) for the outline of the ellipse with half-axes a and b: one quadrant
// walked from (-a, 0) to (0, b) on the error of b²x² + a²y² = a²b², mirrored into the other
// three. Each step moves at most one pixel in x and in y, so the outline is 8-connected and
// a 4-connected fill cannot leak through it.
template <class Plot>
void ellipseOutline(int a, int b, Plot plot) {
    const std::int64_t aa = std::int64_t(a) * a;
    const std::int64_t bb = std::int64_t(b) * b;
    std::int64_t x = -a;
    std::int64_t y = 0;
    std::int64_t error = bb * (2 * x + 1) + aa;  // of the diagonal step
    do {
        plot(int(-x), int(y));
        plot(int(x), int(y));
        plot(int(x), int(-y));
        plot(int(-x), int(-y));
        const std::int64_t twice = 2 * error;
        if (twice >= (2 * x + 1) * bb) error += (2 * ++x + 1) * bb;
        if (twice <= (2 * y + 1) * aa) error += (2 * ++y + 1) * aa;
    } while (x <= 0);
    // A very flat ellipse stops early; its tips are finished straight up and down.
    while (y++ < b) {
        plot(0, int(y));
        plot(0, int(-y));
    }
}

double normalAngle(double a) {
    a = std::fmod(a, fullTurn);
    return a < 0 ? a + fullTurn : a;
}

}  // namespace
}  // namespace machine

namespace platform {

void drawCircle(double x, double y, double radius, int colour, double startAngle, double endAngle,
                double aspect) {
    const int cx = machine::pixelX(x);
    const int cy = machine::pixelY(y);
    const double r = std::fabs(radius * machine::pixelsPerUnitX());
    aspect = std::fabs(aspect);
    const int rx = machine::wholePixels(aspect > 1 ? r / aspect : r);
    const int ry = machine::wholePixels(aspect > 1 ? r : r * aspect);

    const double start = std::fabs(startAngle);
    const double end = std::fabs(endAngle);
    const bool whole = start == 0 && end >= machine::fullTurn;
    // The parametric angle of an outline pixel, the same one the radius ends are placed by.
    auto onArc = [&](int dx, int dy) {
        if (whole) return true;
        const double t = machine::normalAngle(std::atan2(-double(dy) * rx, double(dx) * ry));
        return start <= end ? t >= start && t <= end : t >= start || t <= end;
    };
    machine::ellipseOutline(rx, ry, [&](int dx, int dy) {
        if (onArc(dx, dy)) machine::plotClipped(cx + dx, cy + dy, colour);
    });

    auto radiusTo = [&](double angle) {
        machine::plotLine(cx, cy, cx + machine::wholePixels(rx * std::cos(angle)),
                          cy - machine::wholePixels(ry * std::sin(angle)), colour);
    };
    if (startAngle < 0) radiusTo(start);
    if (endAngle < 0) radiusTo(end);
}

}  // namespace platform
