// One run of the program: the data directory, the backend, the machine, the script and the
// game, with the exit status they come to.
#pragma once

#include <functional>

#include "app/options.h"
#include "app/script.h"
#include "state/player_settings.h"

namespace app {

inline constexpr int exitOk = 0;
inline constexpr int exitFailed = 1;
inline constexpr int exitUsage = 2;

// Runs `game` (which ends by machine::ProgramEnd) on the machine the options describe, with the
// player's settings of the command line and the settings file, and returns the exit status.
// Messages go to stderr. `names` tells a script what {DX} and {OP} stand for while the game runs.
int runProgram(const Options& options, const std::function<void(const PlayerSettings&)>& game,
               std::function<ScriptNames()> names = {});

}  // namespace app
