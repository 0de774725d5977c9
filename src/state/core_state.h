// The shared state of the whole game: one plain record, grouped by subsystem. Every routine
// reads and writes it under the names used program-wide.
#pragma once

#include <string>

#include "state/band_state.h"
#include "state/game_data.h"
#include "state/logbook_state.h"
#include "state/morse_state.h"
#include "state/player_settings.h"
#include "state/qso_state.h"
#include "state/time_units.h"
#include "state/ui_state.h"

// The largest loopCalibration a check ends at, and a record file may give.
inline constexpr int loopCalibrationCeiling = 32000;
// The loopCalibration the shipped record (temp.qso) gives: a key-sampling tick of 4 passes,
// 0.8 ms, which the tests and benches take as the player's.
inline constexpr int shippedLoopCalibration = 4;
// The version the title, the menu and the practice log's header show.
inline constexpr char gameVersionText[] = "1.50";
// The dial's end stops, in degrees of dialAngle.
inline constexpr int rightEndStop = 40;
inline constexpr int leftEndStop = 140;
// On the speaker sendDotUnit counts thousandths of a clock tick; on the buzzer it counts the
// counted loop's passes, for which no such scale applies.
inline constexpr int sendDotUnitsPerClockTick = 1000;

// Fields that belong to the spine or that several subsystems share.
struct CoreFields {
    // The tables built or read at start-up; never null, and empty until start-up points it at
    // its own.
    const GameData* data = &noGameData();
    // The player's choice of the band for the run, which start-up takes from the settings.
    BandSettings bandSettings;

    std::string operatorCall;
    std::string recordDrive;
    int soundMode = 3;
    int keyIdleStatus = 0;

    int startYear = 0;
    int startMonth = 0;
    int startDay = 0;
    int startHourJst = 0;   // [hour of the day, JST] 0..23
    int jstHourOffset = 0;  // [hours] startHourJst minus the clock's hour

    // [counted-loop passes] in one key-sampling tick; 0 = not measured.
    int loopCalibration = 0;
    // [sendDotUnit x characters a minute], which makes the shown speed true; 0 = not measured.
    double speedTimer = 0;
    // Measured in this run rather than read: a record read later does not replace them.
    bool loopCalibrationMeasured = false;
    bool speedTimerMeasured = false;
    long sendSpeedCpm = 60;  // [characters a minute] 30..120
    // The stations' dot: [1/sendDotUnitsPerClockTick clock tick] on the speaker, [counted-loop
    // passes] on the buzzer.
    int sendDotUnit = 0;
    KeyTicks keyDotTicks = 50;  // the operator's dot length
    double charGapFactor = 2;   // character gap [operator dot lengths]
    double wordGapFactor = 10;  // word gap [operator dot lengths]
    bool wabunMode = false;
    // The record file's mode line while wabun mode is off: the line as read (anything but
    // "Y"), "N" once a flip turned the mode off, "" before either.
    std::string wabunOffText = "N";

    bool retuned = false;
    int toneFrequency = 0;   // [Hz] pitch of the station sending; 0 = not yet set (1000)
    int cqTimerSeconds = 4;  // [s] period of the DX station's CQ
    int bandIndex = 3;
    int dialAngle = 90;      // [degrees] 90 = straight up
    bool mergeMode = false;  // set while a merge reads a record
    std::string lastDecodedChar = " ";
};

struct CoreState : CoreFields, MorseState, BandState, LogbookState, UiState, QsoState {};
