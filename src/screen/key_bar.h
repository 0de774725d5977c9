// The key bar's two rows: the key numbers and the names of the keys in the mode in force.
#pragma once

#include <string>

struct CoreState;

// Row 23 of the key bar (the key numbers) and row 24 (the key names of a mode).
const std::string& keyNumbersLine();
std::string keyNamesLine(bool wabun);

// Switches between English and wabun and prints the names of the mode it enters.
void flipWabunMode(CoreState& s);
