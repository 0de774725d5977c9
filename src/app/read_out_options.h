// The read-outs for a player who cannot see the screen: whether they are said or keyed in
// Morse, and the Morse's speed, with the same names on the command line and in the settings
// file.
#pragma once

#include <optional>
#include <string>

#include "platform/sound.h"

namespace app {

inline constexpr double readOutLowestWpm = 5;
inline constexpr double readOutHighestWpm = 40;

struct ReadOutSettings {
    platform::ReadOutMode mode = platform::ReadOutMode::off;
    double morseWpm = 20;  // [words a minute] of the read-outs keyed in Morse
};

// What one place (the command line or the file) says; anything unsaid is left to the other.
struct ReadOutChoice {
    std::optional<platform::ReadOutMode> mode;
    std::optional<double> morseWpm;
};

// "read-out" takes off, speech or morse; "read-out-wpm" words a minute. Throws UsageError
// saying what was wrong.
void setReadOutChoice(ReadOutChoice& choice, const std::string& name, const std::string& value);
bool isReadOutOption(const std::string& name);

// The command line over the file over the defaults (off, 20 words a minute).
ReadOutSettings readOutSettings(const ReadOutChoice& commandLine, const ReadOutChoice& file);

}  // namespace app
