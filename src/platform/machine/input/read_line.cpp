// Line input with echo: typed characters appear at the cursor, Backspace takes the last one
// back, Enter ends the line.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "platform/input.h"
#include "platform/machine/internal.h"
#include "platform/machine/machine.h"
#include "platform/machine/screen/text.h"
#include "platform/screen.h"
#include "platform/sound.h"
#include "platform/text.h"

namespace {

constexpr double idleWait = 0.005;

// Where an echoed character was printed, and how far the text had scrolled then.
struct Echo {
    int row;
    int column;
    long scrolled;
};

bool typable(unsigned char c) { return (c >= 0x20 && c <= 0x7E) || (c >= 0xA1 && c <= 0xDF); }

std::string nextKey() {
    for (;;) {
        std::string key = platform::pollKey();
        if (!key.empty()) return key;
        machine::waitForTyping(machine::now() + idleWait);
    }
}

void erase(const Echo& echo) {
    const int row = echo.row - static_cast<int>(machine::scrolledRows() - echo.scrolled);
    if (row < 1) return;  // scrolled off the screen
    platform::locate(row, echo.column);
    platform::printText(" ");
    platform::locate(row, echo.column);
}

// A whole number or a decimal, with an optional sign and exponent and blanks around it;
// nothing at all reads as 0.
std::optional<double> numberFrom(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return 0.0;
    const auto last = text.find_last_not_of(' ');
    const char* begin = text.data() + first;
    const char* end = text.data() + last + 1;
    if (*begin == '+' && end - begin > 1 && begin[1] != '-') ++begin;
    return platform::decimalValue(std::string_view(begin, static_cast<std::size_t>(end - begin)));
}

}  // namespace

namespace platform {

std::string readLine(const std::string& prompt, bool questionMark, std::optional<int> lastColumn) {
    printText(questionMark ? prompt + "? " : prompt);
    machine::forgetTypeAhead();
    // Typed characters are said one by one, and the whole answer at Enter.
    readOut(questionMark ? prompt.substr(0, prompt.find_last_not_of(' ') + 1) + "?" : prompt);
    // Every typable character takes one column.
    const std::size_t room = lastColumn
                                 ? static_cast<std::size_t>(std::max(*lastColumn - cursorColumn() + 1, 0))
                                 : std::string::npos;
    std::string line;
    std::vector<Echo> echoes;
    for (;;) {
        const std::string key = nextKey();
        if (key.size() != 1) continue;  // an extended key
        const auto c = static_cast<unsigned char>(key[0]);
        if (c == '\r') {
            printText("", true);
            readOut(upperCase(line));
            return line;
        }
        if (c == '\b') {
            if (!echoes.empty()) {
                erase(echoes.back());
                echoes.pop_back();
                readOut(line.substr(line.size() - 1));
                line.pop_back();
            }
        } else if (typable(c) && line.size() < room) {
            line += key;
            printText(key);
            readOut(key);
            echoes.push_back({cursorRow(), cursorColumn() - 1, machine::scrolledRows()});
        }
    }
}

double readNumberLine(const std::string& prompt, bool questionMark, std::optional<int> lastColumn) {
    for (;;) {
        if (const auto number = numberFrom(readLine(prompt, questionMark, lastColumn))) return *number;
        printText("Redo from start", true);
        readOut("Redo from start");
    }
}

}  // namespace platform
