// The operator-text area on rows 17-18: what the decoder read of the operator's keying, a
// cell of two columns for each shown character; the area scrolls by a row when both its rows
// are full.
#pragma once

#include <string>

#include "state/morse_state.h"

struct CoreState;

// Blanks both rows and puts the cursor at the area's start.
void clearOperatorText(CoreState& s);
// Draws what was read where the area's cursor stands (CoreState's txRow and txColumn), or
// for HH blanks the cells of the characters it erased and steps back over them.
void showReadCharacter(CoreState& s, const ReadCharacter& read);
// A line of the game's own after the operator's last text (on the next row, or the area
// scrolled by one, where it does not fit), and read out; the next over clears it with the
// area.
void showAfterOperatorText(CoreState& s, const std::string& line);
