// Graphics viewport and window. A viewport clips all drawing; without a window, coordinates
// are pixels from the viewport's corner. A window maps its logical corners onto the corner
// pixels of the viewport (or the screen), with y growing downwards when screen-oriented and
// upwards otherwise; either way its smaller x lies left, and its smaller y at the top or the
// bottom accordingly. Points round to the nearest pixel.
#include "platform/machine/screen/graphics_view.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/machine/machine.h"
#include "platform/screen.h"

namespace machine {
namespace {

struct Window {
    double xMin, yMin, xMax, yMax;
    bool screenOriented;
};

struct View {
    PixelRect viewport{0, 0, screenWidth - 1, screenHeight - 1};
    bool hasWindow = false;
    Window window{};
};

View& view() {
    static View v;
    return v;
}

// Far enough outside the screen for any drawing, near enough to stay an int.
int nearestPixel(double v) { return static_cast<int>(std::clamp(std::floor(v + 0.5), -32768.0, 32767.0)); }

double scaleX() {
    const View& v = view();
    return (v.viewport.x2 - v.viewport.x1) / (v.window.xMax - v.window.xMin);
}

}  // namespace

void resetGraphicsView() { view() = View{}; }

PixelRect clipRect() { return view().viewport; }

int pixelX(double x) {
    const View& v = view();
    if (!v.hasWindow) return nearestPixel(v.viewport.x1 + x);
    return nearestPixel(v.viewport.x1 + (x - v.window.xMin) * scaleX());
}

int pixelY(double y) {
    const View& v = view();
    if (!v.hasWindow) return nearestPixel(v.viewport.y1 + y);
    const double scale = (v.viewport.y2 - v.viewport.y1) / (v.window.yMax - v.window.yMin);
    if (v.window.screenOriented) return nearestPixel(v.viewport.y1 + (y - v.window.yMin) * scale);
    return nearestPixel(v.viewport.y2 - (y - v.window.yMin) * scale);
}

double pixelsPerUnitX() { return view().hasWindow ? scaleX() : 1.0; }

bool yGrowsUpwards() { return view().hasWindow && !view().window.screenOriented; }

}  // namespace machine

namespace platform {

void setViewport(int x1, int y1, int x2, int y2) {
    using machine::screenHeight, machine::screenWidth;
    machine::View& v = machine::view();
    v.viewport = {std::clamp(std::min(x1, x2), 0, screenWidth - 1),
                  std::clamp(std::min(y1, y2), 0, screenHeight - 1),
                  std::clamp(std::max(x1, x2), 0, screenWidth - 1),
                  std::clamp(std::max(y1, y2), 0, screenHeight - 1)};
}

void resetViewport() {
    machine::view().viewport = {0, 0, machine::screenWidth - 1, machine::screenHeight - 1};
}

void setWindow(double x1, double y1, double x2, double y2, bool screenOriented) {
    if (x1 == x2 || y1 == y2) throw std::invalid_argument("setWindow: a window needs width and height");
    machine::View& v = machine::view();
    v.window = {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2), screenOriented};
    v.hasWindow = true;
}

void resetWindow() { machine::view().hasWindow = false; }

}  // namespace platform
