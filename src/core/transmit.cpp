/*
 * Runs one turn of the operator between beginContactTexts and endContactTexts: an answer when
 * dxCall is set, otherwise a CQ.
 */
#include "core/transmit.h"

#include "logbook/contact_texts.h"
#include "qso/dx_station.h"
#include "qso/operator_cq.h"
#include "state/core_state.h"

void transmitKey(CoreState& s) {
    beginContactTexts(s);
    if (!s.station.dxCall.empty())
        answerCall(s);
    else
        operatorCq(s);
    endContactTexts(s);
}
