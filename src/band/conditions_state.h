// State of the band conditions, part of the band subsystem's state: how the receiver hears
// the station on the frequency and the one that calls it, and the noise it hears them in.
#pragma once

#include "morse/fist.h"
#include "platform/platform.h"

struct StationSignal {
    double snrDb = 0;  // [dB] the tone's RMS over the noise floor's, in the receiver's pass band
    platform::SignalPath path;
    Fist fist;
};

struct BandConditionsState {
    platform::BandConditions level = platform::BandConditions::off;
    // The station on the frequency (or the pile-up's caller) and the second station.
    StationSignal onFrequency;
    StationSignal secondStation;
    bool secondStationDrawnLast = false;
    platform::ReceiverNoise noise;
};
