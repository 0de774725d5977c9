// The two message rows above the key-press prompt that disk and record problems share.
#pragma once

#include <string>
#include <vector>

struct CoreState;

// Prints the lines (Shift-JIS) at column 15 so that the last stands on row 22, the prompt on
// row 23, and waits for any key.
void showProblemAndWaitForKey(CoreState& s, const std::vector<std::string>& lines);
// As showProblemAndWaitForKey, with a question answered Y or N in place of "press a key";
// true for Y.
bool askAboutProblem(CoreState& s, const std::vector<std::string>& lines, const std::string& question);
