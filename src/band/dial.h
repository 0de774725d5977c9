// The receiver's tuning dial and band switch: cursor left and right turn the needle one
// step (every step is a retune), F5 steps through the five bands.
#pragma once

struct CoreState;

// Cursor right (key 13): the needle one step clockwise, at most to its right end stop.
void turnDialRight(CoreState& s);
// Cursor left (key 12): one step counter-clockwise; also forgets the station's country.
void turnDialLeft(CoreState& s);
// F5 (key 5): 3.5 -> 7 -> 14 -> 21 -> 28 -> 3.5 MHz; the new band is silent until the dial turns.
void changeBand(CoreState& s);
