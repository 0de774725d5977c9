// Start-up in its fixed order, then the listening loop for the rest of the run.
#pragma once

struct CoreState;
struct GameData;
struct PlayerSettings;

// Builds the game's constant data into `data`, which the state reads from then on, and plays
// by the player's settings. Never returns normally: the program ends by machine::ProgramEnd
// unwinding through it.
void startUp(CoreState& s, GameData& data, const PlayerSettings& settings);
