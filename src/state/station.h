// The station on the frequency, part of the QSO engine's state, and the only ways it comes
// and goes. The band, the function keys and the listening loop all take it off, so these
// live beside the record rather than in the engine.
#pragma once

#include <string>

// A lively station's operator (band/operators.h draws it), kept per call for the run.
struct StationOperator {
    std::string name;
    std::string town;  // a town of its country, or the country's name where the table has none
    std::string rig;
    std::string antenna;
    std::string power;     // "100W"
    int licenceYears = 0;  // [years] on the air
    int weather = 0;       // index of the station's weather, see operatorWeather
    int contacts = 0;      // finished with the operator in this run
};

struct Station {
    std::string dxCall;         // empty = nobody on the frequency
    int dxCountry = 0;          // country-list record of the station; 0 = none
    bool workedBefore = false;  // worked to the end since it came on
    int unansweredCqCount = 0;
};

// A drawn station comes on with its country (the call is empty when nobody came); whether it
// was worked before stays as it was.
void putStationOn(Station& station, const std::string& dxCall, int dxCountry);

// F4 and F5: the call, its country and the worked flag go; the count of unanswered CQs stays.
void takeStationOff(Station& station);

// Before the listening loop's draw after a retune: the country stays until a draw names
// another, so with nobody drawn it still names the station that left.
void takeStationOffKeepingCountry(Station& station);

// A retune cut the station's CQ short: the call goes and its unanswered CQs are no longer
// counted; its country and worked flag stay.
void dropStationCutShort(Station& station);
