#include "core/transmit.h"

#include "core/core_state.h"
#include "qso/contact_texts.h"
#include "qso/dx_station.h"
#include "qso/operator_cq.h"

void transmitKey(CoreState& s) {
    beginContactTexts(s);
    if (!s.station.dxCall.empty())
        answerCall(s);
    else
        operatorCq(s);
    endContactTexts(s);
}
