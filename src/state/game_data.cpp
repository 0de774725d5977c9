/*
 * Hands out one shared, read-only empty GameData, built on first use.
 */
#include "state/game_data.h"

const GameData& noGameData() {
    static const GameData empty;
    return empty;
}
