// The storm key's pause of the main screen.
#pragma once

struct CoreState;

// F12: blanks the screen until the operator answers that the storm has passed.
void stormPause(CoreState& s);
