// What the player chose for the run, the command line over the settings file: how real the
// band sounds and by which rule the keying is read. Start-up puts them in the state.
#pragma once

// How real the band sounds. Off is the band the game was made with: silent between the
// stations, every station at one loudness, every hand machine-perfect.
enum class BandConditions { off, gentle, real, tough };

struct BandSettings {
    BandConditions conditions = BandConditions::off;
    double farnsworthWpm = 0;  // [words a minute] overall speed of the stations' sending; 0 = off
    // The stations operate as hams on the air do (--stations lively): names and towns of their
    // country, greetings by their own hour, the procedure of the air. Off: the game's own texts.
    bool livelyStations = false;
    double filterWidthHz = 500;  // [Hz] the receiver's CW filter a run starts with
};

struct PlayerSettings {
    BandSettings band;
    // The keying read by today's fixed rule (--decoder classic) rather than by the hand's own
    // lengths.
    bool classicDecoder = false;
};
