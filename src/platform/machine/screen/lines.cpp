// Lines, box outlines and filled boxes.
#include <algorithm>
#include <cstdlib>

#include "platform/machine/screen/framebuffer.h"
#include "platform/machine/screen/graphics_view.h"
#include "platform/machine/screen/lines.h"
#include "platform/screen.h"

namespace machine {

// The viewport is tested here because setPixel knows only the screen edges.
void plotClipped(int x, int y, int colour) {
    if (clipRect().contains(x, y)) setPixel(x, y, colour);
}

// Bresenham's method, with dy kept negative so that one error term serves both axes. From (0, 0)
// to (3, 1) the error starts at 3 - 1 = 2 and the pixels are (0, 0), (1, 0), (2, 1) and (3, 1).
void plotLine(int x1, int y1, int x2, int y2, int colour) {
    const int dx = std::abs(x2 - x1);
    const int dy = -std::abs(y2 - y1);
    const int stepX = x1 < x2 ? 1 : -1;
    const int stepY = y1 < y2 ? 1 : -1;
    int error = dx + dy;
    for (;;) {
        plotClipped(x1, y1, colour);
        if (x1 == x2 && y1 == y2) return;
        // Taken once before both tests, so they judge the same error; when both pass, the step is
        // diagonal.
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x1 += stepX;
        }
        if (twice <= dx) {
            error += dx;
            y1 += stepY;
        }
    }
}

}  // namespace machine

namespace platform {

void drawLine(double x1, double y1, double x2, double y2, int colour, Shape shape) {
    const int px1 = machine::pixelX(x1);
    const int py1 = machine::pixelY(y1);
    const int px2 = machine::pixelX(x2);
    const int py2 = machine::pixelY(y2);
    switch (shape) {
    case Shape::line: machine::plotLine(px1, py1, px2, py2, colour); break;
    case Shape::box:
        machine::plotLine(px1, py1, px2, py1, colour);
        machine::plotLine(px2, py1, px2, py2, colour);
        machine::plotLine(px2, py2, px1, py2, colour);
        machine::plotLine(px1, py2, px1, py1, colour);
        break;
    case Shape::filledBox: {
        // fillPixels clips only to the screen, so the viewport is applied first. A box from 10 to
        // 50 against a viewport from 100 to 200 becomes 100 to 50, which fillPixels rejects as
        // empty.
        const machine::PixelRect clip = machine::clipRect();
        machine::fillPixels(std::max(std::min(px1, px2), clip.x1), std::max(std::min(py1, py2), clip.y1),
                            std::min(std::max(px1, px2), clip.x2), std::min(std::max(py1, py2), clip.y2),
                            colour);
        break;
    }
    }
}

}  // namespace platform
