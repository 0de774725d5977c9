// The options the program takes, each with the words that describe it: one list that both
// `velk --help` and the manual page are made from, so the two always name the same options.
#pragma once

#include <string>
#include <vector>

namespace app {

struct OptionEntry {
    std::string name;      // "--key-mode"
    std::string argument;  // " MODE", "[=yes|no]", or empty: what follows the name, as written
    std::string text;      // one paragraph, starting in lower case, in plain text
};

const std::vector<OptionEntry>& optionList();

// The list as `velk --help` shows it: the name at column 3, the text at column 26, wrapped.
std::string optionsForHelp();

// The list as the manual page's OPTIONS section in roff: one tagged paragraph an option.
std::string optionsForManual();

}  // namespace app
