// The two message rows above the key-press prompt that disk and record problems share.
#pragma once

#include <string>
#include <vector>

struct CoreState;

// Has the main screen's view show the lines (Shift-JIS) with the prompt to press a key, and
// waits for any key.
void showProblemAndWaitForKey(CoreState& s, const std::vector<std::string>& lines);
// As showProblemAndWaitForKey, with a question answered Y or N in place of "press a key";
// true for Y.
bool askAboutProblem(CoreState& s, const std::vector<std::string>& lines, const std::string& question);
