#include "band/dial.h"

#include "core/core_state.h"
#include "logbook/worked.h"
#include "platform/platform.h"
#include "qso/station.h"
#include "state/bands.h"
#include "ui/main_screen.h"
#include "ui/radio_panel.h"

namespace {

constexpr int dialStep = 5;
constexpr int dialFaceColour = 7;

void retune(CoreState& s) {
    s.retuned = true;
    s.station.unansweredCqCount = 0;
}

}  // namespace

void eraseTuningNeedle(CoreState& s) {
    platform::sideToneOff();
    drawTuningNeedle(s.dialAngle, dialFaceColour);
}

void drawDialScale(int scaleColour, int dialAngle) {
    for (int i = 1; i <= 4; ++i) platform::drawCircle(45, 55, 18 - 2.5 * i, scaleColour, 0.6, 2.54);
    drawTuningNeedle(dialAngle, 0);
}

// The rim's arcs run from 1.6 to 0.7 times 3.14, the needle's pi.
void drawDialHubRim() {
    for (int k = 2; k <= 10; k += 4) platform::drawCircle(45.1, 54 + 0.1 * k, 5, 0, 5.024, 2.198);
}

void drawTuningDial(CoreState& s) {
    drawDialScale(s.meterNeedleColour, s.dialAngle);
    drawDialHubRim();
    platform::drawCircle(44, 54, 5, 1);
    platform::floodFill(45, 50, 0, 1);
    platform::drawCircle(44, 54, 5, 0);
}

void turnDialRight(CoreState& s) {
    eraseTuningNeedle(s);
    s.dialAngle -= dialStep;
    if (s.dialAngle <= rightEndStop) s.dialAngle = rightEndStop;
    drawTuningDial(s);
    retune(s);
}

void turnDialLeft(CoreState& s) {
    eraseTuningNeedle(s);
    // Kept quirk: only this key forgets the station's country; turned right, the dial leaves
    // it until the next draw.
    s.station.dxCountry = 0;
    s.dialAngle += dialStep;
    if (s.dialAngle >= leftEndStop) s.dialAngle = leftEndStop;
    drawTuningDial(s);
    retune(s);
}

// Kept quirk: no retune, so the new band stays silent until the dial is turned.
void changeBand(CoreState& s) {
    takeStationOff(s.station);
    s.bandIndex -= 1;
    if (s.bandIndex <= 0) s.bandIndex = bandCount;
    showBand(s);
    recountWorked(s);
    showWorkedCounts(s);
    homeTextCursor(s);
}
