// Which countries come on the air: the month's propagation table and the draw of a new
// station.
#pragma once

#include <string>

struct CoreState;
struct GameData;

// Opens condex\condex.<month> of startMonth, shows the loading message at row 18 and reads
// the open/closed flags into `data`; a flag other than 0 or 1 ends the program with the
// data-error message.
void loadPropagationTable(CoreState& s, GameData& data);

// The file of a month, "condex\condex.jan" .. "condex\condex.dec" ("condex.jly" for July).
std::string propagationFileName(int month);

// Region 1..18, band index 1..5, JST hour 0..23; anything outside the table is closed.
bool bandIsOpen(const CoreState& s, int region, int band, int hour);

// Whose draw it is: the second station of a two-station contact leaves the station on the
// frequency as it was.
enum class StationDraw { onFrequency, secondStation };

// A new station's call sign for the current band, hour and mode, or "" when nobody comes on
// the air. Puts it on the frequency with its country (unless drawing the second station) and
// clears noMoreCallers.
std::string newDxCall(CoreState& s, StationDraw draw = StationDraw::onFrequency);
