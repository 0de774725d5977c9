/*
 * Turns the chosen level, the band, the season and the hour into the receiver's noise, and into a
 * strength, fading and hand for a station drawn. startBandConditions comes first: it fills
 * s.conditions, which the later calls read and change. conditionsAfterDraw then renews the noise
 * and stores the new station's signal, and matchStrengthToReport may shift the sending station's
 * signal once its report is known. drawStationSignal works only from its arguments and the level
 * table, so the same draws give the same signal.
 */
#include "band/conditions.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "band/neighbour.h"
#include "morse/sender.h"
#include "platform/run.h"
#include "platform/sound.h"
#include "state/clock_fields.h"
#include "state/core_state.h"
#include "state/country_list.h"

namespace {

// Indexed by the value of BandConditions, so the rows must keep the enum's order. The numbers fill
// ConditionsLevel by position: a field put in the middle there shifts the meaning of every number
// after it here.
constexpr std::array<ConditionsLevel, 4> levels = {{
    {},
    // gentle: every station well above a soft hiss, a little fading, rare static.
    {25, 10, 10, 4, 0.5, 0.2, 1, 30, 0.03, 0.1, 0.04, 0.03, 0.06, 0.1, 0.2, 0.01, 0.02, 0, 0, 0.15},
    // real: weak DX near the noise, fading deep on long paths, static now and then, human hands
    // and a bug now and then.
    {20, -3, 4, 1, 0.5, 0.4, 4, 35, 0.06, 0.2, 0.08, 0.08, 0.15, 0.2, 0.35, 0.025, 0.04, 0.1, 0, 0.35},
    // tough: signals close to the noise, Rayleigh fading with long nulls, much static,
    // uneven hands, bugs, and rigs of their own.
    {10, -8, 0, 0, 0.2, 0.6, 12, 40, 0.1, 0.25, 0.1, 0.1, 0.15, 0.25, 0.35, 0.025, 0.04, 0.3, 0.3, 0.6},
}};

// The slowest fading, and the polar flutter's rates.
constexpr double slowestFadeHz = 0.05;
constexpr double slowestFlutterHz = 10, fastestFlutterHz = 50;
// Single clicks of static between the crashes: a sixth of the crash rate a minute, a second.
constexpr double fewestClicksPerSecond = 1, mostClicksPerSecond = 10;

bool isNight(int hourJst) { return hourJst >= 18 || hourJst < 6; }
bool isSummer(int month) { return month >= 6 && month <= 8; }
bool isWinter(int month) { return month == 12 || month <= 2; }
// Bands count downwards in frequency, so these are 7 MHz (4) and 3.5 MHz (5).
bool isLowBand(int bandIndex) { return bandIndex >= 4; }

// A ratio of amplitudes, not of powers: 20 dB is a factor of 10 and 6 dB about 2.
double dbToGain(double db) { return std::pow(10.0, db / 20); }

// -1 .. 1
double signedDraw(const Draw& draw) { return 2 * draw() - 1; }

double between(double low, double high, const Draw& draw) { return low + (high - low) * draw(); }

Fist drawFist(const ConditionsLevel& l, const Draw& draw) {
    Fist f;
    f.speedFactor = 1 + l.fistSpeedSpread * signedDraw(draw);
    f.dashUnits = 3 + l.fistDashSpread * signedDraw(draw);
    f.weight = l.fistWeightSpread * signedDraw(draw);
    f.spread = between(l.elementSpreadLow, l.elementSpreadHigh, draw);
    f.gapSpread = between(l.gapSpreadLow, l.gapSpreadHigh, draw);
    f.wander = between(l.wanderLow, l.wanderHigh, draw);
    // Both numbers are drawn before the chance is tested, so a station with a bug uses up as many
    // draws as one without, and what is drawn afterwards does not shift. A bug's dashes come out 4
    // to 4.8 units long.
    const double bug = draw();
    const double bugLength = draw();
    if (bug < l.bugChance) f.bugDashUnits = 4 + 0.8 * bugLength;
    return f;
}

// Some rigs key softly or hard, or chirp.
constexpr double softEdgeMs = 10, hardEdgeMs = 1;
constexpr double leastChirpHz = 15, mostChirpHz = 50;

void drawRig(const ConditionsLevel& l, platform::SignalPath& path, const Draw& draw) {
    // Three draws are taken whether or not the rig gets a quirk, again to keep the sequence in
    // step. At most one quirk is set, each kind for a third of such rigs; a size of 0.5 gives a
    // soft edge of 10 ms or a chirp of 32.5 Hz.
    const double quirk = draw(), which = draw(), size = draw();
    if (quirk >= l.rigQuirkChance) return;
    if (which < 1 / 3.0)
        path.edgeMs = softEdgeMs * (0.8 + 0.4 * size);
    else if (which < 2 / 3.0)
        path.edgeMs = hardEdgeMs;
    else
        path.chirpHz = leastChirpHz + (mostChirpHz - leastChirpHz) * size;
}

std::string describe(const std::string& call, const StationSignal& signal) {
    char text[400];
    const platform::SignalPath& p = signal.path;
    std::snprintf(text, sizeof text,
                  "station %s SNR %.1f dB in 500 Hz gain %.3f pitch %+.0f Hz fading K %.1f at %.2f Hz "
                  "flutter %.2f at %.1f Hz edge %.1f ms chirp %.0f Hz fist speed %.3f dash %.2f weight "
                  "%+.2f spread %.3f gaps %.3f wander %.3f bug %.2f",
                  call.c_str(), signal.snrDb, p.gain, p.pitchOffsetHz, p.riceK, p.fadeHz, p.flutterDepth,
                  p.flutterHz, p.edgeMs, p.chirpHz, signal.fist.speedFactor, signal.fist.dashUnits,
                  signal.fist.weight, signal.fist.spread, signal.fist.gapSpread, signal.fist.wander,
                  signal.fist.bugDashUnits);
    return text;
}

std::string describe(const platform::ReceiverNoise& n) {
    char text[160];
    std::snprintf(text, sizeof text,
                  "noise floor %.4f in 500 Hz crashes %.1f a minute at %.3f clicks %.1f a second", n.floorRms,
                  n.crashesPerMinute, n.crashRms, n.clicksPerSecond);
    return text;
}

bool conditionsOn(const CoreState& s) { return s.conditions.level != BandConditions::off; }

}  // namespace

const ConditionsLevel& conditionsLevel(BandConditions level) { return levels[static_cast<int>(level)]; }

double noiseFactor(int bandIndex, int month, int hourJst) {
    static constexpr std::array<double, 6> byBand = {1, 0.7, 0.8, 1.0, 1.3, 1.6};
    // The clamp keeps an index outside 1..5 within the table; entry 0 only fills the place before
    // band 1.
    double f = byBand[std::clamp(bandIndex, 1, 5)];
    if (isNight(hourJst)) f *= isLowBand(bandIndex) ? 1.25 : bandIndex == 3 ? 1.1 : 1;
    if (isSummer(month) && isLowBand(bandIndex)) f *= 1.2;
    // A summer night on 3.5 MHz would reach 1.6 * 1.25 * 1.2 = 2.4 and is held at 2, which is 6
    // dB.
    return std::min(f, 2.0);
}

// 14 MHz by day in spring gives 1, the case the level's crash rate is stated for. Night and season
// multiply: 3.5 MHz on a summer night gives 2 * 1.5 * 2 = 6.
double crashFactor(int bandIndex, int month, int hourJst) {
    static constexpr std::array<double, 6> byBand = {1, 0.4, 0.6, 1.0, 1.5, 2.0};
    double f = byBand[std::clamp(bandIndex, 1, 5)];
    if (isNight(hourJst)) f *= 1.5;
    if (isSummer(month)) f *= 2;
    if (isWinter(month)) f *= 0.6;
    return f;
}

platform::ReceiverNoise receiverNoiseFor(BandConditions level, int bandIndex, int month, int hourJst,
                                         std::uint32_t seed) {
    if (level == BandConditions::off) return {};
    const ConditionsLevel& l = conditionsLevel(level);
    platform::ReceiverNoise n;
    // The strongest station has gain 1, so the floor lies snrTopDb below that: 20 dB gives 0.1 at
    // a noise factor of 1.
    n.floorRms = dbToGain(-l.snrTopDb) * noiseFactor(bandIndex, month, hourJst);
    n.crashesPerMinute = l.crashesPerMinute * crashFactor(bandIndex, month, hourJst);
    n.crashRms = n.floorRms * dbToGain(l.crashOverFloorDb);
    // 12 crashes a minute give 2 clicks a second; 4 a minute would give 0.67 and are raised to 1.
    n.clicksPerSecond = std::clamp(n.crashesPerMinute / 6, fewestClicksPerSecond, mostClicksPerSecond);
    n.seed = seed;
    return n;
}

StationSignal drawStationSignal(BandConditions level, const RadioPath& path, double margin,
                                double noiseFactor, double pitchOffsetHz, const Draw& draw) {
    const ConditionsLevel& l = conditionsLevel(level);
    const double length = std::clamp(path.km / longestPathKm, 0.0, 1.0);
    StationSignal signal;
    // The open hours around now and a short path make a loud station; the draw makes two
    // stations on one path differ.
    const double strength = 0.4 * margin * (1 - 0.5 * length) + 0.6 * draw();
    // With the real level, a margin of 1, a path of no length and a draw of 0.5, the strength is
    // 0.4 + 0.3 = 0.7, the SNR -3 + 23 * 0.7 = 13.1 dB and the gain, 6.9 dB below the top, about
    // 0.45.
    const double snrDb = l.snrBottomDb + (l.snrTopDb - l.snrBottomDb) * strength;
    signal.path.gain = dbToGain(snrDb - l.snrTopDb);
    // The band's noise lowers only the SNR noted here, not the gain: receiverNoiseFor already
    // raises the floor by the same factor, and taking it off the gain too would count it twice.
    signal.snrDb = snrDb - 20 * std::log10(noiseFactor);
    signal.path.station = true;
    signal.path.pitchOffsetHz = pitchOffsetHz;
    const double seedDraw = draw(), steadyDraw = draw(), rateDraw = draw();
    // The scale and the added 1 keep the seed from being 0, and even a draw of 1 does not overflow
    // 32 bits.
    signal.path.fadingSeed = 1 + static_cast<std::uint32_t>(seedDraw * 4294967294.0);
    // A long path brings more scattered waves; the fading moves at any rate of the level's.
    signal.path.riceK =
        (l.riceKShortPath + (l.riceKLongPath - l.riceKShortPath) * length) * (0.7 + 0.6 * steadyDraw);
    // Spaced by ratio, so slow and fast fading get equal shares of the draws: with a fastest rate
    // of 0.2 Hz, a draw of 0.5 gives 0.05 * 2 = 0.1 Hz.
    signal.path.fadeHz = slowestFadeHz * std::pow(l.fastestFadeHz / slowestFadeHz, rateDraw);
    // Drawn for every path but used only on polar ones, so the hand and the rig get the same draws
    // either way.
    const double flutterDraw = draw(), flutterRateDraw = draw();
    if (path.polar) {
        signal.path.flutterDepth = l.flutterDepth * (0.6 + 0.4 * flutterDraw);
        signal.path.flutterHz = slowestFlutterHz + (fastestFlutterHz - slowestFlutterHz) * flutterRateDraw;
    }
    signal.fist = drawFist(l, draw);
    drawRig(l, signal.path, draw);
    return signal;
}

// The hours wrap round midnight: for hour 1 the window runs from 22 to 4. Four open hours out of
// the seven give 0.57.
double openMargin(const CoreState& s, int region, int bandIndex, int hourJst) {
    int open = 0;
    for (int h = hourJst - 3; h <= hourJst + 3; ++h)
        if (bandIsOpen(s, region, bandIndex, (h + 24) % 24)) ++open;
    return open / 7.0;
}

void startBandConditions(CoreState& s) {
    s.conditions = {};
    s.conditions.level = s.bandSettings.conditions;
    if (!conditionsOn(s)) return;
    // Drawn once for the run and set before updateReceiverNoise, which passes this seed on with
    // each new noise.
    s.conditions.noise.seed = 1 + static_cast<std::uint32_t>(platform::conditionsRandom() * 4294967294.0);
    updateReceiverNoise(s);
    s.conditions.receiver = {s.bandSettings.filterWidthHz, 0};
    platform::setReceiver(s.conditions.receiver);
    drawNeighbour(s);
}

void updateReceiverNoise(CoreState& s) {
    if (!conditionsOn(s)) return;
    const platform::ReceiverNoise noise =
        receiverNoiseFor(s.conditions.level, s.bandIndex, s.startMonth, jstHour(s), s.conditions.noise.seed);
    // The crash strength and the click rate follow from these two values and the level, so
    // comparing the two is enough. Unchanged noise is neither sent to the receiver again nor
    // traced.
    if (noise.floorRms == s.conditions.noise.floorRms &&
        noise.crashesPerMinute == s.conditions.noise.crashesPerMinute)
        return;
    s.conditions.noise = noise;
    platform::setReceiverNoise(noise);
    platform::traceBand(describe(noise));
}

// Replaces the offset drawNeighbour left in the same field; conditionsAfterDraw reads it for the
// station on the frequency.
void drawCallerPitch(CoreState& s) {
    if (conditionsOn(s))
        s.conditions.frequencyPitchOffsetHz = pitchSpreadHz * signedDraw(platform::conditionsRandom);
}

void conditionsAfterDraw(CoreState& s, StationDraw draw, int record, const std::string& call) {
    if (!conditionsOn(s)) return;
    // Comes before the test for an empty call, so a change of hour or band reaches the receiver
    // even when nobody answered.
    updateReceiverNoise(s);
    if (call.empty()) return;
    const int region = s.wabunMode ? 1 : countryRegion(s, record);
    const int hour = jstHour(s);
    // The station on the frequency is where the dial left it; a caller is anywhere near.
    const double pitchOffsetHz = draw == StationDraw::secondStation
                                     ? pitchSpreadHz * signedDraw(platform::conditionsRandom)
                                     : s.conditions.frequencyPitchOffsetHz;
    const StationSignal signal =
        drawStationSignal(s.conditions.level, radioPathTo(region), openMargin(s, region, s.bandIndex, hour),
                          noiseFactor(s.bandIndex, s.startMonth, hour), pitchOffsetHz,
                          platform::conditionsRandom);
    s.conditions.secondStationDrawnLast = draw == StationDraw::secondStation;
    (draw == StationDraw::secondStation ? s.conditions.secondStation : s.conditions.onFrequency) = signal;
    platform::traceBand(describe(call, signal));
    // The neighbour was drawn before this station, so its gain can be set against the station's
    // only now: 12 dB over a gain of 0.45 is 0.45 * 3.98, about 1.79. A second station leaves the
    // neighbour as it is.
    if (draw != StationDraw::secondStation && s.conditions.neighbourOverStationDb > 0) {
        platform::setNeighbourGain(signal.path.gain * dbToGain(s.conditions.neighbourOverStationDb));
        char text[80];
        std::snprintf(text, sizeof text, "neighbour %.1f dB over the station",
                      s.conditions.neighbourOverStationDb);
        platform::traceBand(text);
    }
}

void matchStrengthToReport(CoreState& s, const std::string& report) {
    if (!conditionsOn(s)) return;
    StationSignal& signal = sendingSlot(s);
    const ConditionsLevel& l = conditionsLevel(s.conditions.level);
    const double range = l.snrTopDb - l.snrBottomDb;
    // Where in the level's range the station's strength lies, 0 the weakest, 1 the strongest.
    const double at = (20 * std::log10(signal.path.gain)) / range + 1;
    double wanted = at;
    if (report == "599") wanted = std::max(at, 0.4);
    if (report == "489") wanted = std::clamp(at, 0.2, 0.8);
    if (report == "379") wanted = std::min(at, 0.6);
    // Exact comparison works here, since max, min and clamp return the value itself when it
    // already fits; any other report leaves it alone too.
    if (wanted == at) return;
    // Gain and SNR must move by the same step to stay in agreement. With the real level, a 599 at
    // 0.1 is lifted to 0.4, which is 0.3 * 23 = 6.9 dB or a gain about 2.2 times as high.
    const double stepDb = (wanted - at) * range;
    signal.path.gain *= dbToGain(stepDb);
    signal.snrDb += stepDb;
    char text[96];
    std::snprintf(text, sizeof text, "station SNR now %.1f dB gain %.3f for its report %s", signal.snrDb,
                  signal.path.gain, report.c_str());
    platform::traceBand(text);
}
