// Pages that take the whole screen over the main screen (result tables, menu, help): how each
// opens and closes, and the key that turns it.
#pragma once

#include <string>

struct CoreState;

// Holds off the CQ timer and every key but F1 and F2 (F12 included, so that the storm pause
// cannot rebuild the main screen under a page), silences the side tone and clears the screen.
// A press still held when the page closes starts no over.
void openFullScreenPage(CoreState& s);
// Rebuilds the main screen and switches the keys and the CQ timer on again.
void closeFullScreenPage(CoreState& s);
// Waits for a key from the keyboard buffer and returns it.
std::string waitForAnyKey();
