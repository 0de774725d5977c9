// The options the program takes, each with the words that describe it: one list that
// `velk --help`, the manual page and the web page's settings panel are made from, so they
// always name the same options.
#pragma once

#include <string>
#include <vector>

namespace app {

// How the web page's settings panel offers a setting of keyer.conf: one of some values, or a
// whole number in a range.
struct PanelChoice {
    int place = 0;  // on the panel from the top, from 1; 0 where it is not offered
    std::string label = {};
    std::vector<std::string> values = {};  // the first, "", leaves the setting to the game
    std::vector<std::string> shown = {};   // the values' names on the panel; empty: the values themselves
    double lowest = 0, highest = 0;        // a whole number's range, when there are no values
};

struct OptionEntry {
    std::string name;      // "--key-mode"
    std::string argument;  // " MODE", "[=yes|no]", or empty: what follows the name, as written
    std::string text;      // one paragraph, starting in lower case, in plain text
    PanelChoice panel = {};
};

const std::vector<OptionEntry>& optionList();

// The list as `velk --help` shows it: the name at column 3, the text at column 26, wrapped.
std::string optionsForHelp();

// The list as the manual page's OPTIONS section in roff: one tagged paragraph an option.
std::string optionsForManual();

// The settings the panel offers, as a JSON array of {name, label, values, shown} or
// {name, label, number: [lowest, highest]}, the name without "--".
std::string optionsForPanel();

}  // namespace app
