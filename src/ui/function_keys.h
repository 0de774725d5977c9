// F1/F2 speed steps and the F4 English/wabun mode with its key-bar names.
#pragma once

struct CoreState;

void speedUp(CoreState& s);
void slowDown(CoreState& s);
void toggleMode(CoreState& s);
void flipWabunMode(CoreState& s);
