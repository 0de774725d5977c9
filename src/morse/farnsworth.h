// Farnsworth spacing for learners: characters at the set speed, the gaps between characters
// and words stretched so that the overall speed comes down to the one chosen.
#pragma once

struct CoreState;

// The factor on the character and word gaps that makes a text like the speed calibration's
// take as long as at `overallWpm` words (five characters each) a minute; 1 when the set speed
// is not faster or overallWpm is 0.
double farnsworthStretch(const CoreState& s, double overallWpm);
