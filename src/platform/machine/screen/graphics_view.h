// Graphics viewport and window: how drawing coordinates become screen pixels.
#pragma once

namespace machine {

struct PixelRect {
    int x1, y1, x2, y2;  // inclusive
    bool contains(int x, int y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
};

// No viewport and no window.
void resetGraphicsView();
// The rectangle drawing is clipped to: the viewport, or the whole screen.
PixelRect clipRect();

// Nearest pixel of a point in the current coordinates.
int pixelX(double x);
int pixelY(double y);
// Pixels per unit along x (for radii).
double pixelsPerUnitX();
// True when a window with y growing upwards is in force.
bool yGrowsUpwards();

}  // namespace machine
