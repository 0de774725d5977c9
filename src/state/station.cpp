/*
 * Changes the shared Station record as stations come and go; takeStationOff reuses
 * takeStationOffKeepingCountry and then clears the country, so the two stay in step.
 */
#include "state/station.h"

void putStationOn(Station& station, const std::string& dxCall, int dxCountry) {
    station.dxCall = dxCall;
    station.dxCountry = dxCountry;
}

void takeStationOff(Station& station) {
    takeStationOffKeepingCountry(station);
    station.dxCountry = 0;
}

void takeStationOffKeepingCountry(Station& station) {
    station.workedBefore = false;
    station.dxCall.clear();
}

void dropStationCutShort(Station& station) {
    station.unansweredCqCount = 0;
    station.dxCall.clear();
}
