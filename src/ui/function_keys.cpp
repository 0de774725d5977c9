// F1/F2 change the computer's sending speed in steps of 10 characters a minute between 30
// and 120; F4 switches between English contacts with the world and wabun contacts with
// Japanese stations.
#include "ui/function_keys.h"

#include "core/core_state.h"
#include "morse/sender.h"
#include "platform/platform.h"
#include "qso/station.h"
#include "ui/main_screen.h"
#include "ui/texts.h"

const std::string& keyNumbersLine() {
    return platform::sjis("   f.1     f.2     f.3    f.4     f.5     f.6     f.7     f.8    f.9    f.10");
}

std::string keyNamesLine(bool wabun) {
    return text(Text::keysSpeed) + text(wabun ? Text::keysRestWabun : Text::keysRestEnglish);
}

namespace {

void showSpeedStep(CoreState& s) {
    showSendSpeed(s);
    homeTextCursor(s);
}

}  // namespace

// On a page the speed changes unseen; the main screen shows it when it comes back.
void speedUp(CoreState& s) {
    sendFaster(s);
    if (!s.pageShown) showSpeedStep(s);
}

void slowDown(CoreState& s) {
    sendSlower(s);
    if (!s.pageShown) showSpeedStep(s);
}

void toggleMode(CoreState& s) {
    // Kept quirk: no retune, so the band stays silent until the dial is turned; the next
    // station follows the new mode.
    takeStationOff(s.station);
    flipWabunMode(s);
}

void flipWabunMode(CoreState& s) {
    const bool wasWabun = s.wabunMode;
    platform::locate(23, 1);
    platform::printText(keyNumbersLine(), true);
    platform::locate(24, 1);
    platform::printText(keyNamesLine(!wasWabun));
    homeTextCursor(s);
    s.wabunMode = !wasWabun;
    if (wasWabun) s.wabunOffText = 'N';
    drawFrames(s);
}
