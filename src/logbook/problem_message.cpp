#include "logbook/problem_message.h"

#include "platform/platform.h"
#include "screen/texts.h"

namespace {

constexpr int messageColumn = 15;
constexpr int lastColumn = 80;

// Each row cleared first: what stood there (a menu's prompt) would show through a shorter line.
void clearRow(int row) {
    platform::locate(row, messageColumn);
    platform::printText(std::string(lastColumn - messageColumn, ' '));
    platform::locate(row, messageColumn);
}

// The lines above row 23, and `prompt` on it.
void showProblem(const std::vector<std::string>& lines, const std::string& prompt) {
    platform::resetTextViewport();
    int row = 23 - static_cast<int>(lines.size());
    for (const std::string& line : lines) {
        clearRow(row++);
        platform::printText(line, true);
        platform::readOut(line);
    }
    clearRow(23);
    platform::printText(prompt);
    platform::readOut(prompt);
}

}  // namespace

void showProblemAndWaitForKey(const std::vector<std::string>& lines) {
    showProblem(lines, text(Text::pressKeyToGoOn));
    while (platform::pollKey().empty()) {
    }
}

bool askAboutProblem(const std::vector<std::string>& lines, const std::string& question) {
    showProblem(lines, question);
    for (;;) {
        const std::string key = platform::pollKey();
        if (key == "y" || key == "Y") return true;
        if (key == "n" || key == "N") return false;
    }
}
