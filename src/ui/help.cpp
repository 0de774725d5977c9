#include "ui/help.h"
#include "screen/main_screen_layout.h"

#include <string>

#include "platform/screen.h"
#include "platform/sound.h"
#include "screen/full_screen_page.h"
#include "screen/page_reading.h"
#include "screen/texts.h"
#include "state/core_state.h"

namespace {

// The last column a right-aligned part of a row ends in.
constexpr int rightEdge = 78;

std::string rightAligned(const std::string& left, const std::string& right) {
    const std::size_t used = left.size() + right.size();
    return left + std::string(used < rightEdge ? rightEdge - used : 1, ' ') + right;
}

// A row "left\tright" ends its right part at the right edge.
std::string laidOut(const std::string& row) {
    const std::size_t tab = row.find('\t');
    return tab == std::string::npos ? row : rightAligned(row.substr(0, tab), row.substr(tab + 1));
}

// The rows of a page from row 1, then the key prompt.
void showPage(Text page) {
    platform::setTextViewport(pageTopRow, pageBottomRow);
    platform::clearScreen(2);
    const std::string& rows = text(page);
    for (std::size_t from = 0;;) {
        const std::size_t end = rows.find('\n', from);
        platform::printText(laidOut(rows.substr(from, end - from)), true);
        if (end == std::string::npos) break;
        from = end + 1;
    }
    // The read-out keys are there only for a player who hears the read-outs.
    if (page == Text::helpCommands && platform::readOutMode() != platform::ReadOutMode::off) {
        platform::printText(text(Text::helpReadOutKeys), true);
        platform::printText("", true);
    }
    platform::printText(text(Text::helpKeyPrompt));
}

}  // namespace

void showHelp(CoreState& s) {
    openFullScreenPage(s);
    for (Text page : {Text::helpCommands, Text::helpHowToPlay, Text::helpMoreToPlay}) {
        showPage(page);
        PageReader reader(screenParagraphs(pageTopRow, pageBottomRow), sayAll);
        waitForKeyReading(reader);
    }
    closeFullScreenPage(s);
}
