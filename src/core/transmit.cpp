#include "core/transmit.h"

#include "core/core_state.h"
#include "qso/dx_station.h"
#include "qso/operator_cq.h"

void transmitKey(CoreState& s) {
    if (!s.dxCall.empty())
        answerCall(s);
    else
        operatorCq(s);
}
