// F1/F2 change the computer's sending speed in steps of 10 characters a minute between 30
// and 120; F4 switches between English contacts with the world and wabun contacts with
// Japanese stations.
#include "ui/function_keys.h"

#include "morse/sender.h"
#include "screen/key_bar.h"
#include "screen/main_screen.h"
#include "state/core_state.h"
#include "state/station.h"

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
