// Looking at the screen from the screen and graphics tests.
#pragma once

#include <string>

#include "platform/machine/machine.h"

namespace probe {

// What the user sees at a pixel (the cursor included).
inline int pixel(int x, int y) { return machine::framebuffer()[y * machine::screenWidth + x]; }

// Pixels of `colour` in the inclusive rectangle.
inline int count(int colour, int x1 = 0, int y1 = 0, int x2 = machine::screenWidth - 1,
                 int y2 = machine::screenHeight - 1) {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) n += pixel(x, y) == colour;
    return n;
}

// Pixels not black in the cells from (row, column) over `cells` columns.
inline int ink(int row, int column, int cells = 1) {
    const int x = (column - 1) * 8;
    const int y = (row - 1) * 16;
    return (cells * 8 * 16) - count(0, x, y, x + cells * 8 - 1, y + 15);
}

// A row of the text grid without its trailing blanks.
inline std::string row(int r) {
    std::string text = machine::textRowUtf8(r);
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

}  // namespace probe
