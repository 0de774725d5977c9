// The band conditions of a run: the noise floor and static by band, season and hour, and how
// strongly, with what fading and by what hand each station is heard. Everything here draws
// from the conditions' own generator; with the conditions off nothing is drawn or heard.
#pragma once

#include <string>

#include "band/propagation.h"
#include "band/radio_paths.h"
#include "morse/fist.h"
#include "platform/sound.h"
#include "state/conditions_state.h"

struct CoreState;

// What a level means. SNRs are of a tone's RMS over the noise floor's in 500 Hz.
struct ConditionsLevel {
    double snrTopDb = 0;     // [dB] the strongest station on the quietest band
    double snrBottomDb = 0;  // [dB] the weakest
    // The fading: the steady wave's power over the scattered ones' on the shortest and the
    // longest path (0 is Rayleigh fading), and the fastest it moves.
    double riceKShortPath = 0, riceKLongPath = 0;
    double fastestFadeHz = 0;
    double flutterDepth = 0;      // on polar paths, the scattered share of the power
    double crashesPerMinute = 0;  // on 14 MHz by day in spring
    double crashOverFloorDb = 0;  // [dB] the loudest crash's peak
    double fistSpeedSpread = 0, fistDashSpread = 0, fistWeightSpread = 0;
    // The ranges a hand's spreads are drawn from: of its elements, of its gaps, and of its
    // speed wandering through an over (a standard deviation: twice it is the drift's reach).
    double elementSpreadLow = 0, elementSpreadHigh = 0;
    double gapSpreadLow = 0, gapSpreadHigh = 0;
    double wanderLow = 0, wanderHigh = 0;
    double bugChance = 0;        // of the stations that send with a bug
    double rigQuirkChance = 0;   // of a rig with a soft or hard keying edge or a chirp
    double neighbourChance = 0;  // that a neighbour comes on near the frequency after a retune
};
const ConditionsLevel& conditionsLevel(BandConditions level);

// The noise floor's factor over the quietest (above 1 is noisier): higher on the low bands,
// at night and in summer. bandIndex 1 = 28 MHz .. 5 = 3.5 MHz; month 1..12; JST hour 0..23.
double noiseFactor(int bandIndex, int month, int hourJst);
// The same for the rate of static crashes.
double crashFactor(int bandIndex, int month, int hourJst);
platform::ReceiverNoise receiverNoiseFor(BandConditions level, int bandIndex, int month, int hourJst,
                                         std::uint32_t seed);

// The widths of the receiver's CW filter, in the order its key steps through them.
inline constexpr double filterWidthsHz[] = {500, 250, 2400};
// The stations' pitches around the listening pitch, and the RIT's step and reach.
inline constexpr double pitchSpreadHz = 200;
inline constexpr double ritStepHz = 10;
inline constexpr double ritMostHz = 500;

// A station's signal on `path`, whose region is open `margin` (0..1) around now, heard in a
// noise floor `noiseFactor` above the quietest, `pitchOffsetHz` from the listening pitch.
StationSignal drawStationSignal(BandConditions level, const RadioPath& path, double margin,
                                double noiseFactor, double pitchOffsetHz, const Draw& draw);

// The share of the seven hours around `hourJst` in which the region is open on the band.
double openMargin(const CoreState& s, int region, int bandIndex, int hourJst);

// Start-up, once the generators are seeded: the level chosen and the first noise.
void startBandConditions(CoreState& s);
// The receiver's noise for the band and hour now.
void updateReceiverNoise(CoreState& s);
// Before a caller of the operator's CQ is drawn: it answers anywhere near the listening pitch.
void drawCallerPitch(CoreState& s);
// After newDxCall drew `record` with the call `call` (empty when nobody came).
void conditionsAfterDraw(CoreState& s, StationDraw draw, int record, const std::string& call);
// A station's report and how it is heard should not contradict each other wildly: after it
// drew its report for the operator (379, 489 or 599), the station about to send comes in no
// weaker than the lower part of the level's range for a 599, no stronger than its upper
// part for a 379.
void matchStrengthToReport(CoreState& s, const std::string& report);
