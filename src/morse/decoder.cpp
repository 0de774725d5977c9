// Each shown character takes one cell of two columns in the operator-text area; the area
// scrolls by a row when both its rows are full.
#include "morse/decoder.h"

#include <algorithm>
#include <string>

#include "morse/sender.h"
#include "platform/platform.h"
#include "screen/main_screen.h"
#include "screen/main_screen_layout.h"
#include "state/core_state.h"

namespace {

constexpr int topRow = textAreaTopRow;
constexpr int bottomRow = textAreaBottomRow;
constexpr int firstColumn = textAreaFirstColumn;
constexpr int columnLimit = textAreaColumnLimit;
constexpr int cellsPerRow = textAreaCellsPerRow;

constexpr int japaneseOffset = 100;
constexpr int arIndex = 41;
constexpr int knIndex = 53;
constexpr int horeIndex = 102;
constexpr int rataIndex = 33;
constexpr int hhIndex = 255;
constexpr int qrsSteps = 3;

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

void show(CoreState& s) {
    cursorToText(s);
    platform::printText(s.decodeListFull[s.elementIndex + s.wabunOffset]);
    advance(s);
}

void blankCells(int row, int column, int cells) {
    platform::locate(row, column);
    platform::printText(std::string(2 * cells, ' '));
}

// HH: removes the last word with the blanks after it, keeps the blank before it, and blanks
// the removed cells on the screen.
void deleteLastWord(CoreState& s) {
    std::string& text = s.operatorText;
    const int before = static_cast<int>(text.size());
    while (!text.empty() && text.back() == ' ') text.pop_back();
    while (!text.empty() && text.back() != ' ') text.pop_back();
    const int removed = before - static_cast<int>(text.size());

    if (s.txRow == bottomRow && 2 * removed + firstColumn > s.txColumn) {
        // The removed text began on row 17 (or, for a word longer than both rows, before it).
        const int onBottomRow = (s.txColumn - firstColumn) / 2;
        const int onTopRow = std::min(removed - onBottomRow, cellsPerRow);
        blankCells(bottomRow, firstColumn, onBottomRow);
        s.txRow = topRow;
        s.txColumn = firstColumn + 2 * (cellsPerRow - onTopRow);
        blankCells(topRow, s.txColumn, onTopRow);
    } else {
        // The cell of the separating blank before the word is blanked too and written next.
        s.txColumn = std::max(firstColumn, s.txColumn - 2 * removed - 2);
        const int cellsToRowEnd = cellsPerRow - (s.txColumn - firstColumn) / 2;
        blankCells(s.txRow, s.txColumn, std::min(removed + 1, cellsToRowEnd));
    }
    cursorToText(s);
}

bool endsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

void takeCharacter(CoreState& s, const std::string& c) {
    platform::traceDecoded(c);
    show(s);
    s.operatorText += c;
    const bool lively = platform::bandSettings().livelyStations;
    // A lively station reads QRS itself, anywhere in the over, and takes the ends of the air.
    if (lively && (endsWith(s.operatorText, " KN ") || endsWith(s.operatorText, " BK ") ||
                   endsWith(s.operatorText, " SK ") || endsWith(s.operatorText, " AR "))) {
        s.keyingDone = true;
    } else if (!lively && endsWith(s.operatorText, " QRS ")) {
        // Each step is shown on the status row as F2 shows it.
        for (int i = 0; i < qrsSteps; ++i) {
            sendSlower(s);
            showSendSpeed(s);
            homeTextCursor(s);
        }
    } else if (endsWith(s.operatorText, " K ") || endsWith(s.operatorText, "E E ")) {
        s.keyingDone = true;
    }
}

}  // namespace

void decodeCharacter(CoreState& s) {
    platform::setTextViewport(topRow, bottomRow);
    if (s.elementIndex > s.maxDecodeIndex) s.elementIndex = s.maxDecodeIndex;
    const int readIndex = s.elementIndex + s.wabunOffset;
    const std::string c = s.decodeListHalf[readIndex];

    if (s.lastDecodedChar == " " && c == " ") {
        // Silence after a blank: counted towards the over's end, neither shown nor traced.
        s.silencePad += ' ';
        if (s.silencePad.size() > 100) s.overEnded = true;
    } else if (readIndex == arIndex || readIndex == knIndex) {
        platform::traceDecoded(readIndex == arIndex ? "<AR>" : "<KN>");
        s.keyingDone = true;
    } else if (s.elementIndex == horeIndex) {
        platform::traceDecoded("<HO>");
        s.wabunOffset = japaneseOffset;
        show(s);
        advance(s);
        // Keyed inside the operator's own CQ it is only shown: Japanese decoding ends.
        if (s.operatorCqActive) s.wabunOffset = 0;
    } else if (s.elementIndex == rataIndex) {
        platform::traceDecoded("<RA>");
        show(s);
        advance(s);
        s.wabunOffset = 0;
    } else if (s.elementIndex == hhIndex) {
        platform::traceDecoded("<HH>");
        deleteLastWord(s);
    } else {
        takeCharacter(s, c);
    }

    s.lastDecodedChar = s.decodeListHalf[s.elementIndex + s.wabunOffset];
    platform::setTextViewport(1, 25);
    cursorToText(s);
}
