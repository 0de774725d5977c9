#include "core/transmit.h"

#include "core/controls.h"
#include "core/core_state.h"
#include "morse/key_sampling.h"
#include "platform/platform.h"

void transmitKey(CoreState& s) {
    // Until the stations answer, an over is taken and shown, and listening goes on.
    platform::disableTimer();
    disableControlsForTransmit(s);
    readOperatorOver(s);
    enableControls(s);
    platform::enableTimer();
}
