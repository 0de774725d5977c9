/*
 * Puts a problem on the screen through the state's drawing interface, then polls the keyboard
 * until a key settles it.
 */
#include "logbook/problem_message.h"

#include "platform/input.h"
#include "screen/texts.h"
#include "state/core_state.h"

void showProblemAndWaitForKey(CoreState& s, const std::vector<std::string>& lines) {
    s.screen->showProblem(s, lines, text(Text::pressKeyToGoOn));
    while (platform::pollKey().empty()) {
    }
}

bool askAboutProblem(CoreState& s, const std::vector<std::string>& lines, const std::string& question) {
    s.screen->showProblem(s, lines, question);
    // No key pressed, or one other than y or n, just polls again; there is no default answer.
    for (;;) {
        const std::string key = platform::pollKey();
        if (key == "y" || key == "Y") return true;
        if (key == "n" || key == "N") return false;
    }
}
