// F1/F2 speed steps and the F4 English/wabun mode.
#pragma once

struct CoreState;

void speedUp(CoreState& s);
void slowDown(CoreState& s);
void toggleMode(CoreState& s);
