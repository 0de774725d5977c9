// Pixel plotting shared by the drawing primitives: everything is clipped to the viewport.
#pragma once

namespace machine {

void plotClipped(int x, int y, int colour);
// A straight line of pixels, both ends included, 8-connected.
void plotLine(int x1, int y1, int x2, int y2, int colour);

}  // namespace machine
