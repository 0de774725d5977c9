// Farnsworth spacing for learners: characters at the set speed, the gaps between characters
// and words stretched so that the overall speed comes down to the one chosen.
#pragma once

struct CoreState;

// The factor on the character and word gaps that makes the standard word PARIS, as the
// stations key it at their dot length, take as long as at `overallWpm` words a minute; 1
// when the stations are no faster than that overall already or overallWpm is 0.
double farnsworthStretch(const CoreState& s, double overallWpm);
