// The receiver's knobs while listening, with band conditions on: the CW filter's width (W
// steps through 500, 250 and 2400 Hz) and the RIT (, lower and . higher by 10 Hz, / back to
// zero), which moves the listening pitch against the stations to zero-beat one.
#pragma once

#include <string>

struct CoreState;

// The key read in the listening loop: true when it turned a knob.
bool turnReceiverKnob(CoreState& s, const std::string& key);
