// On the speaker every length is a multiple of a unit fixed when a call starts, in clock
// ticks; on the buzzer it is a counted loop of sendDotUnit passes, read afresh each time so
// that F1/F2 act at the next element.
#include "morse/sender.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "logbook/contact_texts.h"
#include "morse/farnsworth.h"
#include "morse/fist.h"
#include "platform/input.h"
#include "platform/run.h"
#include "platform/sound.h"
#include "platform/text.h"
#include "state/core_state.h"

namespace {

bool conditionsOn(const CoreState& s) { return s.conditions.level != BandConditions::off; }

constexpr int buzzerMode = 1;
constexpr int defaultPitch = 1000;

// A station's hand and the Farnsworth stretch shape every length; the perfect hand without
// a stretch gives the whole multiples of the unit. With band conditions a hand keys the
// standard spacing: 3 units between characters and 7 between words, each gap drawn whole.
struct Timing {
    bool buzzer;
    ClockTicks unitTicks;  // speaker only
    Fist fist;
    double gapStretch = 1;
    bool standardSpacing = false;
};

double conditionsDraw() { return platform::conditionsRandom(); }

void silenceUnits(const CoreState& s, const Timing& t, double units) {
    if (units <= 0) return;
    if (t.buzzer)
        platform::countedLoop(std::lround(units * s.sendDotUnit));
    else
        platform::silence(units * t.unitTicks);
}

void silence(const CoreState& s, const Timing& t, int units) {
    silenceUnits(s, t, fistGapUnits(t.fist, units, t.gapStretch, conditionsDraw));
}

void element(const CoreState& s, const Timing& t, int units, bool spaceAfter) {
    s.screen->showNeedleKeyed(s);
    const double length = fistElementUnits(t.fist, units, conditionsDraw);
    if (t.buzzer)
        platform::buzz(std::lround(length * s.sendDotUnit));
    else
        platform::tone(s.toneFrequency, length * t.unitTicks);
    s.screen->showNeedleBetweenElements(s);
    if (spaceAfter) silenceUnits(s, t, fistElementSpaceUnits(t.fist, conditionsDraw));
}

// The gap after a character: before a blank the standard spacing keys the whole word gap
// there, and the blank adds nothing.
void sendCharacter(const CoreState& s, const Timing& t, unsigned char code, bool blankFollows) {
    const auto& row = s.data->elementTable[code];
    int last = 0;
    for (int slot = 1; slot <= 6; ++slot)
        if (row[slot] != 0) last = slot;
    for (int slot = 1; slot <= 6; ++slot)
        if (row[slot] != 0) element(s, t, row[slot], !t.standardSpacing || slot != last);
    if (!t.standardSpacing)
        silence(s, t, characterSpaceUnits);
    else
        silence(s, t, blankFollows ? wordSpaceUnits : characterSpaceUnits);
}

void sendBlank(const CoreState& s, const Timing& t, bool afterCharacter) {
    if (!t.standardSpacing || !afterCharacter) silence(s, t, wordSpaceUnits);
}

// A double-byte character has no Morse of its own: the full-width blank of the kana texts
// is a word space, anything else only a character gap. Its trail byte is no sign of its own
// (the blank's is "@", which would play the start of a kana passage).
void sendDoubleByte(const CoreState& s, const Timing& t, const std::string& character) {
    if (t.standardSpacing)
        silence(s, t, character == platform::sjis("　") ? wordSpaceUnits - characterSpaceUnits : 0);
    else if (character == platform::sjis("　"))
        silence(s, t, wordSpaceUnits);
    else
        silence(s, t, characterSpaceUnits);
}

int roundedSeconds() { return static_cast<int>(std::nearbyint(platform::secondsSinceMidnight())); }

Timing plainTiming(const CoreState& s) {
    return {s.soundMode == buzzerMode,
            std::clamp(static_cast<double>(s.sendDotUnit) / sendDotUnitsPerClockTick, 0.5, 2.5), Fist{}, 1};
}

// `wander` is where the hand's wandering speed stands, carried on by the station; none for
// the game's own sending.
void play(CoreState& s, const std::string& text, const Timing& timing, double* wander = nullptr) {
    if (s.toneFrequency == 0) s.toneFrequency = defaultPitch;
    // A text the dial or the operator's keying has already cut off is not sent at all.
    if (!s.retuned && !platform::keyingSeen()) {
        platform::traceSent(s.toneFrequency, text);
        noteStationText(s, s.toneFrequency, text);
    }
    if (s.soundMode >= 2) s.screen->showNeedleSending(s);
    platform::stationSending(true);
    for (std::size_t i = 0; i < text.size(); i += platform::characterLength(text, i)) {
        // Keying begun meanwhile (break-in) stops the station at the end of its character.
        if (s.retuned || platform::keyingSeen()) break;
        const bool single = platform::characterLength(text, i) == 1;
        const auto code = static_cast<unsigned char>(text[i]);
        Timing now = timing;
        if (wander) now.fist = wanderedFist(timing.fist, *wander, conditionsDraw);
        if (!single)
            sendDoubleByte(s, now, text.substr(i, 2));
        else if (code == ' ')
            sendBlank(s, now, i > 0 && text[i - 1] != ' ');
        else
            sendCharacter(s, now, code, i + 1 < text.size() && text[i + 1] == ' ');
    }
    s.screen->restoreMeter(s);
    platform::stationSending(false);
}

}  // namespace

StationSignal& sendingSlot(CoreState& s) {
    return s.toneFrequency == s.dxTone || !s.conditions.secondStationDrawnLast ? s.conditions.onFrequency
                                                                               : s.conditions.secondStation;
}

const StationSignal& sendingStation(CoreState& s) {
    const StationSignal& signal = sendingSlot(s);
    if (conditionsOn(s)) platform::setSignalPath(signal.path);
    return signal;
}

void stationDone(const CoreState& s) {
    if (conditionsOn(s)) platform::setSignalPath({});
}

void sendMorse(CoreState& s, const std::string& text) {
    Timing timing = plainTiming(s);
    StationSignal& station = sendingSlot(s);
    timing.fist = sendingStation(s).fist;
    timing.gapStretch = farnsworthStretch(s, s.bandSettings.farnsworthWpm);
    timing.standardSpacing = conditionsOn(s);
    play(s, text, timing, &station.handWander);
    stationDone(s);
}

void calibrateSendSpeed(CoreState& s) {
    platform::disableFunctionKey(platform::GameKey::f1);
    platform::disableFunctionKey(platform::GameKey::f2);
    const double guess =
        s.soundMode == buzzerMode ? 85000.0 / (s.sendSpeedCpm * 3) : 85000.0 / s.sendSpeedCpm;
    s.sendDotUnit = static_cast<int>(std::nearbyint(guess));
    s.screen->homeTextCursor(s);
    const int t0 = roundedSeconds();
    // The calibration measures the set speed itself: no hand, no stretch.
    play(s, calibrationText, plainTiming(s));
    const int t1 = roundedSeconds();
    int elapsed = t1 - t0;
    if (t0 > t1) elapsed += 86400;
    // Under a whole second (only a counted loop on a very fast machine) counts as one, the
    // fastest rate the clock can tell.
    elapsed = std::max(elapsed, 1);
    const long rate = 2160 / elapsed;  // 36 signs x 60 seconds: signs per minute
    s.speedTimer = static_cast<double>(s.sendDotUnit) * rate;
    s.speedTimerMeasured = true;
    s.screen->showSendSpeed(s);
    platform::enableFunctionKey(platform::GameKey::f1);
    platform::enableFunctionKey(platform::GameKey::f2);
}

double stationDotSeconds(const CoreState& s) {
    const Timing timing = plainTiming(s);
    if (timing.buzzer) return platform::keySamplingTickSeconds(s.sendDotUnit);  // a counted loop
    return timing.unitTicks / platform::clockTicksPerSecond;
}

void setSendDotUnit(CoreState& s) { s.sendDotUnit = static_cast<int>(s.speedTimer / s.sendSpeedCpm); }

void sendFaster(CoreState& s) {
    s.sendSpeedCpm += 10;
    if (s.sendSpeedCpm >= 120) s.sendSpeedCpm = 120;
    setSendDotUnit(s);
}

void sendSlower(CoreState& s) {
    s.sendSpeedCpm -= 10;
    if (s.sendSpeedCpm <= 30) s.sendSpeedCpm = 30;
    setSendDotUnit(s);
}
