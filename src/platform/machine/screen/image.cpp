// Capturing a rectangle of pixels and putting it back. A put overwrites the pixels; its
// point is the image's lower-left corner in a window with y growing upwards, its upper-left
// corner otherwise.
#include <algorithm>

#include "platform/machine/screen/framebuffer.h"
#include "platform/machine/screen/graphics_view.h"
#include "platform/machine/screen/lines.h"
#include "platform/screen.h"

namespace platform {

void captureImage(double x1, double y1, double x2, double y2, Image& image) {
    const int ax = machine::pixelX(x1);
    const int ay = machine::pixelY(y1);
    const int bx = machine::pixelX(x2);
    const int by = machine::pixelY(y2);
    const int left = std::min(ax, bx);
    const int top = std::min(ay, by);
    image.width = std::max(ax, bx) - left + 1;
    image.height = std::max(ay, by) - top + 1;
    image.pixels.clear();
    image.pixels.reserve(static_cast<std::size_t>(image.width) * image.height);
    for (int y = top; y < top + image.height; ++y)
        for (int x = left; x < left + image.width; ++x)
            image.pixels.push_back(static_cast<std::uint8_t>(machine::pixelAt(x, y)));
}

void putImage(double x, double y, const Image& image) {
    const int left = machine::pixelX(x);
    const int top = machine::yGrowsUpwards() ? machine::pixelY(y) - (image.height - 1) : machine::pixelY(y);
    for (int row = 0; row < image.height; ++row)
        for (int column = 0; column < image.width; ++column)
            machine::plotClipped(left + column, top + row, image.pixels[row * image.width + column]);
}

}  // namespace platform
