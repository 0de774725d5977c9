// Flood fill: paints the 4-connected region around a point, bounded by the border colour and
// by the viewport. Pixels already in the paint colour bound it too, as they would on the
// original, where a fill never re-enters what it painted.
#include <utility>
#include <vector>

#include "platform/machine/screen/framebuffer.h"
#include "platform/machine/screen/graphics_view.h"
#include "platform/screen.h"

namespace platform {

void floodFill(double x, double y, int paintColour, int borderColour) {
    paintColour &= 15;
    borderColour &= 15;
    const machine::PixelRect clip = machine::clipRect();
    auto open = [&](int px, int py) {
        if (!clip.contains(px, py)) return false;
        const int c = machine::pixelAt(px, py);
        return c != borderColour && c != paintColour;
    };
    // Each entry is a pixel to grow a horizontal span from.
    std::vector<std::pair<int, int>> seeds{{machine::pixelX(x), machine::pixelY(y)}};
    while (!seeds.empty()) {
        const auto [sx, sy] = seeds.back();
        seeds.pop_back();
        if (!open(sx, sy)) continue;
        int left = sx;
        int right = sx;
        while (open(left - 1, sy)) --left;
        while (open(right + 1, sy)) ++right;
        machine::fillPixels(left, sy, right, sy, paintColour);
        for (int ny : {sy - 1, sy + 1}) {
            // One seed for each run of open pixels along the span.
            for (int px = left; px <= right; ++px)
                if (open(px, ny) && (px == left || !open(px - 1, ny))) seeds.emplace_back(px, ny);
        }
    }
}

}  // namespace platform
