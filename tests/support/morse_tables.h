// The game's data with the Morse tables as start-up builds them and nothing else, built once:
// for the tests whose state sends or reads Morse but draws no station.
#pragma once

#include "morse/tables.h"
#include "state/game_data.h"

inline const GameData& builtMorseTables() {
    static const GameData data = [] {
        GameData built;
        loadMorseTables(built);
        return built;
    }();
    return data;
}
