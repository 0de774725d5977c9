#include "logbook/problem_message.h"

#include "platform/platform.h"
#include "screen/texts.h"

namespace {

constexpr int messageColumn = 15;
constexpr int lastColumn = 80;

}  // namespace

void showProblemAndWaitForKey(const std::vector<std::string>& lines) {
    platform::resetTextViewport();
    int row = 23 - static_cast<int>(lines.size());
    // Each row cleared first: what stood there (a menu's prompt) would show through a shorter line.
    const auto clearRow = [](int r) {
        platform::locate(r, messageColumn);
        platform::printText(std::string(lastColumn - messageColumn, ' '));
        platform::locate(r, messageColumn);
    };
    for (const std::string& line : lines) {
        clearRow(row++);
        platform::printText(line, true);
        platform::readOut(line);
    }
    clearRow(23);
    platform::printText(text(Text::pressKeyToGoOn));
    platform::readOut(text(Text::pressKeyToGoOn));
    while (platform::pollKey().empty()) {
    }
}
