// F1/F2 speed steps and the F4 English/wabun mode with its key-bar names.
#pragma once

#include <string>

struct CoreState;

// Row 23 of the key bar (the key numbers) and row 24 (the key names of a mode).
const std::string& keyNumbersLine();
std::string keyNamesLine(bool wabun);

void speedUp(CoreState& s);
void slowDown(CoreState& s);
void toggleMode(CoreState& s);
void flipWabunMode(CoreState& s);
