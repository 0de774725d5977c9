// The settings of the data directory's settings file (the keyer's, and the language of the
// interface): the same names on the command line and in the file, so that a user sets them
// once and overrides them for one run.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/machine/machine.h"
#include "platform/run.h"

namespace app {

// What one place (the command line or the file) says; anything unsaid is left to the other.
struct KeyerChoice {
    std::optional<machine::KeyMode> mode;
    std::optional<double> wpm;  // [words a minute]
    std::optional<bool> paddleSwap;
    std::optional<platform::Language> language;
    std::optional<bool> classicDecoder;
    std::optional<std::string> midi;  // the MIDI sources that key: a part of their name, or "off"
    // The keyboard's keys of each part of the Morse key, by USB usage (key-straight, key-dit,
    // key-dah); a part left unsaid keeps its default keys but those said for another part.
    std::optional<std::vector<int>> straightKeys, ditKeys, dahKeys;
};

// The value of one setting by its option name without "--" ("key-mode", "keyer-wpm",
// "paddle-swap", "language", "decoder", "midi"; "paddle-swap" takes "yes" or "no", or nothing
// for yes; "language" takes "ja" or "en"; "decoder" takes "adaptive" or "classic"; "midi" takes
// "off" or a part of a source's name; "key-straight", "key-dit" and "key-dah" a list of keys
// by their names in SDL or the browser, parted by commas, or "none"). Throws
// UsageError saying what was wrong.
void setKeyerChoice(KeyerChoice& choice, const std::string& name, const std::optional<std::string>& value);
bool isKeyerOption(const std::string& name);

// The keyer's settings and the rule the game reads the keying by, which the settings name
// beside them.
struct KeyingSettings : machine::KeyerSettings {
    bool classicDecoder = false;  // --decoder classic
};
// The command line over the file over the defaults (the language: app/language_choice.h).
// Throws platform::FatalError when two parts of the Morse key name one key.
KeyingSettings keyerSettings(const KeyerChoice& commandLine, const KeyerChoice& file);
// The MIDI sources that key: "" for every one, "off" for none, else a part of their name.
std::string midiSource(const KeyerChoice& commandLine, const KeyerChoice& file);

}  // namespace app
