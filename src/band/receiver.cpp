/*
 * Turns one key press into a change of s.conditions.receiver, then hands the whole setting to the
 * platform and writes it to the band trace. Other keys return false and change nothing.
 */
#include "band/receiver.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "band/conditions.h"
#include "platform/run.h"
#include "platform/sound.h"
#include "state/core_state.h"

namespace {

double nextWidth(double widthHz) {
    const auto* at = std::find(std::begin(filterWidthsHz), std::end(filterWidthsHz), widthHz);
    // An unlisted width and the last one both lead to the first entry.
    if (at == std::end(filterWidthsHz) || ++at == std::end(filterWidthsHz)) at = std::begin(filterWidthsHz);
    return *at;
}

}  // namespace

bool turnReceiverKnob(CoreState& s, const std::string& key) {
    if (s.conditions.level == BandConditions::off || key.size() != 1) return false;
    platform::Receiver& r = s.conditions.receiver;
    switch (key[0]) {
    case 'w':
    case 'W': r.filterWidthHz = nextWidth(r.filterWidthHz); break;
    // At the limit the key still counts as a turn.
    case ',': r.ritHz = std::max(r.ritHz - ritStepHz, -ritMostHz); break;
    case '.': r.ritHz = std::min(r.ritHz + ritStepHz, ritMostHz); break;
    case '/': r.ritHz = 0; break;
    default: return false;
    }
    platform::setReceiver(r);
    char text[64];
    std::snprintf(text, sizeof text, "receiver filter %.0f Hz RIT %+.0f Hz", r.filterWidthHz, r.ritHz);
    platform::traceBand(text);
    return true;
}
