// F9: the menu of quit, save, change of operator, the start-up call sign, merging a record
// from drive A, the decoder's timer settings and the speed display's calibration.
#pragma once

#include <string>

struct CoreState;

// Shows the menu and runs the item chosen with 0-7; returns to the contact on the rebuilt
// main screen, unless quit is answered Y, which saves and ends the program.
void openMenu(CoreState& s);
// The way back from every item but quit: the main screen, the speed steps that recompute the
// sender's dot unit, the speed display's calibration when it was asked for, keys and timer.
void leaveMenu(CoreState& s);
