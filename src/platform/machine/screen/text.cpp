// The text grid: Shift-JIS bytes in 8x16 cells painted into the picture, the cursor, the text
// viewport that scrolls, and clearing. Printing a character paints its whole cell, background
// included, as the original screen did.
#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/machine/machine.h"
#include "platform/machine/screen/font.h"
#include "platform/machine/screen/framebuffer.h"
#include "platform/machine/screen/graphics_view.h"
#include "platform/machine/screen/text.h"
#include "platform/machine/text/shift_jis.h"
#include "platform/screen.h"
#include "platform/text.h"

namespace machine {
namespace {

constexpr int cellWidth = 8;
constexpr int cellHeight = 16;
constexpr int startTop = 1;
constexpr int startBottom = 25;

// A double-byte character fills two cells: its lead byte in the left, its trail byte in the
// right one.
enum class Part { single, left, right };

struct Cell {
    char byte = ' ';
    Part part = Part::single;
};

struct Grid {
    std::array<std::array<Cell, textColumns + 1>, textRows + 1> cells{};  // from [1][1]
    int row = 1;
    // 1..80, or 81 once a character filled column 80: the next one wraps to the next row.
    int column = 1;
    bool cursorVisible = false;
    int startScan = 14;
    int stopScan = 14;
    int colour = 15;
    int top = startTop;
    int bottom = startBottom;
    long scrolled = 0;
};

Grid& grid() {
    static Grid g;
    return g;
}

int cellLeft(int column) { return (column - 1) * cellWidth; }
int cellTop(int row) { return (row - 1) * cellHeight; }

void showCursor() {
    const Grid& g = grid();
    CursorMark mark;
    mark.visible = g.cursorVisible;
    mark.x = cellLeft(std::min(g.column, textColumns));
    mark.top = cellTop(g.row) + std::min(g.startScan, g.stopScan);
    mark.bottom = cellTop(g.row) + std::max(g.startScan, g.stopScan);
    mark.colour = g.colour;
    setCursorMark(mark);
}

void paint(int row, int column, std::string_view character, int cells, int colour) {
    const int left = cellLeft(column);
    const int top = cellTop(row);
    const int width = cells * cellWidth;
    fillPixels(left, top, left + width - 1, top + cellHeight - 1, 0);
    const Glyph& glyph = glyphOf(character);
    const int offset = std::max(0, (width - glyph.width) / 2);
    const int shown = std::min(glyph.width, width);
    for (int y = 0; y < cellHeight; ++y)
        for (int x = 0; x < shown; ++x)
            if (glyph.rows[y] & (0x8000 >> x)) setPixel(left + offset + x, top + y, colour);
}

void blank(int row, int column) {
    grid().cells[row][column] = Cell{};
    paint(row, column, " ", 1, 0);
}

// Before a cell is overwritten: the other half of a double-byte character it belongs to
// becomes a blank, so that the grid never holds half a character.
void release(int row, int column) {
    const Part part = grid().cells[row][column].part;
    if (part == Part::left && column < textColumns) blank(row, column + 1);
    if (part == Part::right && column > 1) blank(row, column - 1);
}

void put(std::string_view character) {
    Grid& g = grid();
    const int cells = static_cast<int>(character.size());
    for (int i = 0; i < cells; ++i) release(g.row, g.column + i);
    if (cells == 2) {
        g.cells[g.row][g.column] = {character[0], Part::left};
        g.cells[g.row][g.column + 1] = {character[1], Part::right};
    } else {
        g.cells[g.row][g.column] = {character[0], Part::single};
    }
    paint(g.row, g.column, character, cells, g.colour);
    g.column += cells;
}

void clearRows(int first, int last) {
    Grid& g = grid();
    for (int r = first; r <= last; ++r) g.cells[r].fill(Cell{});
    fillPixels(0, cellTop(first), screenWidth - 1, cellTop(last + 1) - 1, 0);
}

void scrollViewport() {
    Grid& g = grid();
    std::copy(&g.cells[g.top + 1], &g.cells[g.bottom + 1], &g.cells[g.top]);
    moveRowsUp(cellTop(g.top), cellTop(g.bottom + 1) - 1, cellHeight);
    clearRows(g.bottom, g.bottom);
    ++g.scrolled;
}

// Column 1 of the next row; leaving the viewport's bottom row (or the screen's) scrolls the
// viewport.
void newLine() {
    Grid& g = grid();
    g.column = 1;
    if (g.row == g.bottom || g.row == textRows) {
        scrollViewport();
        g.row = g.bottom;
    } else {
        ++g.row;
    }
}

// Cells lying wholly inside a cleared pixel rectangle lose their characters; a double-byte
// character goes as soon as one of its halves does.
void forgetCellsInside(const PixelRect& r) {
    Grid& g = grid();
    for (int row = 1; row <= textRows; ++row)
        for (int column = 1; column <= textColumns; ++column) {
            const int left = cellLeft(column);
            const int top = cellTop(row);
            if (!r.contains(left, top) || !r.contains(left + cellWidth - 1, top + cellHeight - 1)) continue;
            Cell& c = g.cells[row][column];
            if (c.part == Part::left) g.cells[row][column + 1] = Cell{};
            if (c.part == Part::right) g.cells[row][column - 1] = Cell{};
            c = Cell{};
        }
}

}  // namespace

void resetTextGrid() {
    grid() = Grid{};
    showCursor();
}

long scrolledRows() { return grid().scrolled; }

namespace {

std::string textRowBytes(int row) {
    if (row < 1 || row > textRows) return "";
    std::string bytes;
    for (int column = 1; column <= textColumns; ++column) {
        const Cell& c = grid().cells[row][column];
        if (c.part == Part::single) {
            bytes += c.byte;
        } else if (c.part == Part::left) {
            bytes += c.byte;
            bytes += grid().cells[row][column + 1].byte;
        }
    }
    return bytes;
}

}  // namespace

std::string textRowUtf8(int row) { return platform::toUtf8(textRowBytes(row)); }

}  // namespace machine

namespace platform {

using machine::grid;

void locate(int row, int column) {
    machine::Grid& g = grid();
    g.row = std::clamp(row, 1, machine::textRows);
    g.column = std::clamp(column, 1, machine::textColumns);
    machine::showCursor();
}

void locate(int row, int column, int startScan, int stopScan) {
    machine::Grid& g = grid();
    g.cursorVisible = true;
    g.startScan = std::clamp(startScan, 0, machine::cellHeight - 1);
    g.stopScan = std::clamp(stopScan, 0, machine::cellHeight - 1);
    locate(row, column);
}

int cursorRow() { return grid().row; }
int cursorColumn() { return grid().column; }

void printText(const std::string& text, bool newline) {
    machine::Grid& g = grid();
    for (std::size_t i = 0; i < text.size();) {
        const bool twoBytes = machine::isLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size();
        const int cells = twoBytes ? 2 : 1;
        if (g.column + cells - 1 > machine::textColumns) machine::newLine();
        machine::put(std::string_view(text).substr(i, cells));
        i += cells;
    }
    if (newline) machine::newLine();
    machine::showCursor();
}

void printNumber(double value, bool newline) { printText(numberText(value), newline); }

void setTextColour(int colour) {
    grid().colour = colour & 15;
    machine::showCursor();
}

int textColour() { return grid().colour; }

std::string textRow(int row) {
    std::string bytes = machine::textRowBytes(row);
    bytes.erase(bytes.find_last_not_of(' ') + 1);
    return bytes;
}

void clearScreen(int region) {
    machine::Grid& g = grid();
    switch (region) {
    case 0: machine::clearRows(1, machine::textRows); break;
    case 1: {
        const machine::PixelRect r = machine::clipRect();
        machine::fillPixels(r.x1, r.y1, r.x2, r.y2, 0);
        machine::forgetCellsInside(r);
        break;
    }
    case 2: machine::clearRows(g.top, g.bottom); break;
    default: throw std::invalid_argument("clearScreen region " + std::to_string(region));
    }
    g.row = g.top;
    g.column = 1;
    machine::showCursor();
}

// With no graphics viewport, clearing it clears the whole screen.
void clearScreen() { clearScreen(1); }

void setTextViewport(int top, int bottom) {
    machine::Grid& g = grid();
    g.top = std::clamp(std::min(top, bottom), 1, machine::textRows);
    g.bottom = std::clamp(std::max(top, bottom), 1, machine::textRows);
}

// Back to rows 1..25, the viewport the program starts with (rows 26..30 stay outside it).
void resetTextViewport() { setTextViewport(machine::startTop, machine::startBottom); }

}  // namespace platform
