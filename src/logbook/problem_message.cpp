#include "logbook/problem_message.h"

#include "platform/platform.h"
#include "screen/texts.h"

void showProblemAndWaitForKey(const std::vector<std::string>& lines) {
    platform::resetTextViewport();
    int row = 23 - static_cast<int>(lines.size());
    for (const std::string& line : lines) {
        platform::locate(row++, 15);
        platform::printText(line, true);
        platform::readOut(line);
    }
    platform::locate(23, 15);
    platform::printText(text(Text::pressKeyToGoOn));
    platform::readOut(text(Text::pressKeyToGoOn));
    while (platform::pollKey().empty()) {
    }
}
