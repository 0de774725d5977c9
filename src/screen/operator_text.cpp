#include "screen/operator_text.h"

#include <algorithm>
#include <string>

#include "platform/screen.h"
#include "platform/sound.h"
#include "platform/text.h"
#include "screen/main_screen.h"
#include "screen/main_screen_layout.h"
#include "state/core_state.h"

namespace {

constexpr int topRow = textAreaTopRow;
constexpr int bottomRow = textAreaBottomRow;
constexpr int firstColumn = textAreaFirstColumn;
constexpr int columnLimit = textAreaColumnLimit;
constexpr int cellsPerRow = textAreaCellsPerRow;

void cursorToText(const CoreState& s) { platform::locate(s.txRow, s.txColumn, 15, 15); }

void advance(CoreState& s) {
    s.txColumn += 2;
    if (s.txColumn >= columnLimit) {
        s.txColumn = firstColumn;
        ++s.txRow;
        if (s.txRow > bottomRow) {
            platform::printText("", true);  // scrolls rows 17-18 up by one
            s.txRow = bottomRow;
            s.txColumn = firstColumn;
        }
    }
    cursorToText(s);
    drawFrames(s);
}

void blankCells(int row, int column, int cells) {
    platform::locate(row, column);
    platform::printText(std::string(2 * cells, ' '));
}

// Blanks the cells of the removed characters, and the one of the blank before them, which is
// written next.
void eraseLastWord(CoreState& s, int removed) {
    if (s.txRow == bottomRow && 2 * removed + firstColumn > s.txColumn) {
        // The removed text began on row 17 (or, for a word longer than both rows, before it).
        const int onBottomRow = (s.txColumn - firstColumn) / 2;
        const int onTopRow = std::min(removed - onBottomRow, cellsPerRow);
        blankCells(bottomRow, firstColumn, onBottomRow);
        s.txRow = topRow;
        s.txColumn = firstColumn + 2 * (cellsPerRow - onTopRow);
        blankCells(topRow, s.txColumn, onTopRow);
    } else {
        s.txColumn = std::max(firstColumn, s.txColumn - 2 * removed - 2);
        const int cellsToRowEnd = cellsPerRow - (s.txColumn - firstColumn) / 2;
        blankCells(s.txRow, s.txColumn, std::min(removed + 1, cellsToRowEnd));
    }
    cursorToText(s);
}

}  // namespace

void clearOperatorText(CoreState& s) {
    homeTextCursor(s);
    platform::printText(std::string(textAreaBlankColumns, ' '), true);
    platform::locate(s.txRow + 1, s.txColumn);
    platform::printText(std::string(textAreaBlankColumns, ' '), true);
    homeTextCursor(s);
}

void showReadCharacter(CoreState& s, const ReadCharacter& read) {
    platform::setTextViewport(topRow, bottomRow);
    if (read.sign == ReadCharacter::Sign::hh) {
        eraseLastWord(s, read.erased);
    } else if (read.cells > 0) {
        cursorToText(s);
        platform::printText(read.shown);
        for (int i = 0; i < read.cells; ++i) advance(s);
    }
    if (read.slowDown) {
        // The stations' new speed, as F2 shows it; the next character starts the area afresh.
        showSendSpeed(s);
        homeTextCursor(s);
    }
    platform::setTextViewport(mainScreenTopRow, mainScreenBottomRow);
    cursorToText(s);
}

void showAfterOperatorText(CoreState& s, const std::string& line) {
    // Cells start from the first column up to the limit, two columns each: the row ends there.
    constexpr int rowEnd = columnLimit + 1;
    std::string shown;
    for (std::size_t i = 0; i < line.size();) {
        const std::size_t length = platform::characterLength(line, i);
        if (firstColumn + static_cast<int>(shown.size() + length) > rowEnd) break;
        shown.append(line, i, length);
        i += length;
    }
    const int width = static_cast<int>(shown.size());  // a byte is a column
    int row = s.txRow;
    int column = s.txColumn == firstColumn ? firstColumn : s.txColumn + 2;
    if (column + width > rowEnd) {
        column = firstColumn;
        if (row < bottomRow) {
            ++row;
        } else {
            platform::setTextViewport(topRow, bottomRow);
            platform::locate(bottomRow, firstColumn);
            platform::printText("", true);  // scrolls the area up by one row, as a read character does
            platform::setTextViewport(mainScreenTopRow, mainScreenBottomRow);
        }
    }
    platform::locate(row, column);
    platform::printText(shown);
    drawFrames(s);
    platform::readOut(line);
}
