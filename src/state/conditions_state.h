// State of the band conditions, part of the band subsystem's state: how the receiver hears
// the station on the frequency and the one that calls it, and the noise it hears them in.
#pragma once

#include "platform/sound.h"
#include "state/player_settings.h"

// A station's hand on the key (morse/fist.h draws its lengths).
struct Fist {
    double speedFactor = 1;   // of the set speed's unit; above 1 is slower
    double dashUnits = 3;     // [dot units]
    double weight = 0;        // [dot units] added to every element and taken from the space after it
    double spread = 0;        // standard deviation of every length, as a share of it
    double bugDashUnits = 0;  // [dot units] a bug's overlong dash, now and then; 0 = no bug
    // The gaps after a character and for a blank spread on their own (0: as every length), and
    // the speed wanders slowly, character after character, by this standard deviation.
    double gapSpread = 0;
    double wander = 0;
    double drift = 0;  // where the wandering has taken the speed for this character, as a share
};

struct StationSignal {
    double snrDb = 0;  // [dB] the tone's RMS over the noise floor's, in the receiver's 500 Hz
    platform::SignalPath path;
    Fist fist;
    double handWander = 0;  // where the fist's wandering speed stands now, as a share
};

struct BandConditionsState {
    BandConditions level = BandConditions::off;
    // The station on the frequency (or the pile-up's caller) and the second station.
    StationSignal onFrequency;
    StationSignal secondStation;
    bool secondStationDrawnLast = false;
    platform::ReceiverNoise noise;
    // Where the station on the frequency is heard from the listening pitch (drawn at each
    // retune), and the receiver's filter and RIT.
    double frequencyPitchOffsetHz = 0;
    platform::Receiver receiver;
    // A neighbour louder than the station on the frequency comes in this much over it; 0 = a
    // strength of its own.
    double neighbourOverStationDb = 0;
};
