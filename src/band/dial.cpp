#include "band/dial.h"

#include "logbook/worked.h"
#include "state/bands.h"
#include "state/core_state.h"
#include "state/station.h"

namespace {

constexpr int dialStep = 5;

void retune(CoreState& s) {
    s.retuned = true;
    s.station.unansweredCqCount = 0;
}

}  // namespace

void turnDialRight(CoreState& s) {
    s.screen->eraseTuningNeedle(s);
    s.dialAngle -= dialStep;
    if (s.dialAngle <= rightEndStop) s.dialAngle = rightEndStop;
    s.screen->drawTuningDial(s);
    retune(s);
    s.screen->readOutDial(s);
}

void turnDialLeft(CoreState& s) {
    s.screen->eraseTuningNeedle(s);
    // Kept quirk: only this key forgets the station's country; turned right, the dial leaves
    // it until the next draw.
    s.station.dxCountry = 0;
    s.dialAngle += dialStep;
    if (s.dialAngle >= leftEndStop) s.dialAngle = leftEndStop;
    s.screen->drawTuningDial(s);
    retune(s);
    s.screen->readOutDial(s);
}

// Kept quirk: no retune, so the new band stays silent until the dial is turned.
void changeBand(CoreState& s) {
    takeStationOff(s.station);
    s.bandIndex -= 1;
    if (s.bandIndex <= 0) s.bandIndex = bandCount;
    s.screen->showBand(s);
    recountWorked(s);
    s.screen->showWorkedCounts(s);
    s.screen->homeTextCursor(s);
    s.screen->readOutBand(s);
}
