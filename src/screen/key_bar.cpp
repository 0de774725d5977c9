// The key bar's rows. A flip reprints both rows and leaves the text cursor at home.
#include "screen/key_bar.h"

#include "platform/screen.h"
#include "platform/text.h"
#include "screen/main_screen.h"
#include "screen/texts.h"
#include "state/core_state.h"

const std::string& keyNumbersLine() {
    return platform::sjis("   f.1     f.2     f.3    f.4     f.5     f.6     f.7     f.8    f.9    f.10");
}

std::string keyNamesLine(bool wabun) {
    return text(Text::keysSpeed) + text(wabun ? Text::keysRestWabun : Text::keysRestEnglish);
}

void flipWabunMode(CoreState& s) {
    const bool wasWabun = s.wabunMode;
    platform::locate(23, 1);
    platform::printText(keyNumbersLine(), true);
    platform::locate(24, 1);
    platform::printText(keyNamesLine(!wasWabun));
    homeTextCursor(s);
    // English again saves back the mode line the record held ("N" unless it held another).
    s.wabunMode = !wasWabun;
    drawFrames(s);
}
