#include "core/transmit.h"

#include "core/controls.h"
#include "core/core_state.h"
#include "morse/key_sampling.h"
#include "platform/platform.h"
#include "qso/dx_station.h"

void transmitKey(CoreState& s) {
    if (!s.dxCall.empty()) {
        answerCall(s);
        return;
    }
    // Nobody on the frequency hears it: the over is taken and shown, and listening goes on.
    platform::disableTimer();
    disableControlsForTransmit(s);
    readOperatorOver(s);
    enableControls(s);
    platform::enableTimer();
}
