/*
 * Reads the keyer's options, from the command line or the settings file, into a KeyerChoice and
 * merges two of these into the settings the game runs with. setKeyerChoice judges one value at a
 * time and throws UsageError. What depends on several settings, such as a key named for two parts
 * of the Morse key, is settled by morseKeys when keyerSettings merges the two places.
 */
#include "app/keyer_options.h"

#include <algorithm>

#include "app/options.h"
#include "platform/run.h"

namespace app {
namespace {

// Keys by name, parted by commas ("LeftCtrl,[" ), or "none"; the game's own keys are refused.
std::vector<int> keyList(const std::string& setting, const std::string& text) {
    // An empty list still counts as said: the part then has no keys, where an unsaid part would
    // keep its defaults.
    if (text == "none") return {};
    std::vector<int> keys;
    std::size_t from = 0;
    for (;;) {
        const std::size_t comma = text.find(',', from);
        // For "LeftCtrl,[" the comma is at 8, so the names are the 8 characters from 0 and then
        // the rest from 9. A comma at the end leaves an empty last name, which is looked up like
        // the others.
        const std::string name =
            text.substr(from, comma == std::string::npos ? std::string::npos : comma - from);
        const auto key = machine::keyNamed(name);
        if (!key)
            throw UsageError(setting + ": no key is named \"" + name +
                             "\" (keys are named as in SDL or the browser: [, ], LeftCtrl, RightCtrl, "
                             "Keypad0, Down, Space, A, Comma; several parted by commas, or none)");
        if (machine::isGameKey(key->usage))
            throw UsageError(setting + ": " + name + " is one of the game's own keys (" +
                             machine::gameKeysText + "), which cannot key");
        // A key named twice is kept once, in the place where it came first.
        if (std::find(keys.begin(), keys.end(), key->usage) == keys.end()) keys.push_back(key->usage);
        if (comma == std::string::npos) return keys;
        from = comma + 1;
    }
}

// The keys each part of the Morse key has: said ones as said, and the defaults of the others
// without a key said for another part.
machine::MorseKeys morseKeys(const KeyerChoice& commandLine, const KeyerChoice& file) {
    // Starts out with the default keys, which the loop below replaces or thins out.
    machine::MorseKeys keys;
    struct Part {
        const char* setting;
        std::optional<std::vector<int>> said;  // by the command line, else the file
        // Refers into the result, so a change made through a Part is a change to what is returned.
        std::vector<int>& keys;
    };
    // The command line's list replaces the file's list for that part; the two are not joined.
    Part parts[] = {{"key-straight", commandLine.straightKeys ? commandLine.straightKeys : file.straightKeys,
                     keys.straight},
                    {"key-dit", commandLine.ditKeys ? commandLine.ditKeys : file.ditKeys, keys.dit},
                    {"key-dah", commandLine.dahKeys ? commandLine.dahKeys : file.dahKeys, keys.dah}};
    const auto holds = [](const std::vector<int>& k, int usage) {
        return std::find(k.begin(), k.end(), usage) != k.end();
    };
    for (std::size_t i = 0; i < std::size(parts); ++i) {
        Part& part = parts[i];
        if (part.said) part.keys = *part.said;
        // Compares this part with the other two. If key-dit names a default key of the straight
        // part and key-straight is unsaid, the straight part loses that key; two unsaid parts
        // leave each other alone. The test j > i looks at each pair of said parts once.
        for (std::size_t j = 0; j < std::size(parts); ++j) {
            const Part& other = parts[j];
            if (j == i || !other.said) continue;
            // A default gives way to a key said for another part; two parts said alike clash.
            if (!part.said)
                std::erase_if(part.keys, [&](int usage) { return holds(*other.said, usage); });
            else if (j > i)
                for (const int usage : *part.said)
                    if (holds(*other.said, usage))
                        platform::fatal(std::string(part.setting) + " and " + other.setting + " both name " +
                                        machine::keyOfUsage(usage)->name + ": a key plays one part");
        }
    }
    return keys;
}

}  // namespace

// Must list the names setKeyerChoice has branches for. The language is among them, though
// keyerSettings leaves it out: pickLanguage resolves it.
bool isKeyerOption(const std::string& name) {
    return name == "key-mode" || name == "keyer-wpm" || name == "paddle-swap" || name == "language" ||
           name == "decoder" || name == "midi" || name == "key-straight" || name == "key-dit" ||
           name == "key-dah";
}

void setKeyerChoice(KeyerChoice& choice, const std::string& name, const std::optional<std::string>& value) {
    // A missing value reads as empty text here, which the settings that need a word then refuse.
    const std::string text = value.value_or("");
    if (name == "key-mode") {
        if (text == "straight")
            choice.mode = machine::KeyMode::straight;
        else if (text == "iambic-a")
            choice.mode = machine::KeyMode::iambicA;
        else if (text == "iambic-b")
            choice.mode = machine::KeyMode::iambicB;
        else
            throw UsageError("key-mode wants straight, iambic-a or iambic-b, not \"" + text + "\"");
    } else if (name == "keyer-wpm") {
        choice.wpm = parseWordsPerMinute(name, text, machine::keyerLowestWpm, machine::keyerHighestWpm, "");
    } else if (name == "paddle-swap") {
        // Tests value itself, not the text: the bare option means yes, but a value that is there
        // and empty is an error.
        if (!value || text == "yes")
            choice.paddleSwap = true;
        else if (text == "no")
            choice.paddleSwap = false;
        else
            throw UsageError("paddle-swap wants yes or no, not \"" + text + "\"");
    } else if (name == "language") {
        if (text == "ja")
            choice.language = platform::Language::japanese;
        else if (text == "en")
            choice.language = platform::Language::english;
        else
            throw UsageError("language wants ja or en, not \"" + text + "\"");
    } else if (name == "decoder") {
        // Checked before storing, since the comparison below would take any other word for
        // adaptive.
        if (text != "adaptive" && text != "classic")
            throw UsageError("decoder wants adaptive or classic, not \"" + text + "\"");
        choice.classicDecoder = text == "classic";
    } else if (name == "key-straight" || name == "key-dit" || name == "key-dah") {
        (name == "key-straight" ? choice.straightKeys
         : name == "key-dit"    ? choice.ditKeys
                                : choice.dahKeys) = keyList(name, text);
    } else if (name == "midi") {
        // Empty text is kept for "nothing said", which is what midiSource returns when neither
        // place names a source.
        if (text.empty()) throw UsageError("midi wants off or a part of a MIDI source's name");
        choice.midi = text;
    } else {
        throw UsageError("unknown setting \"" + name + "\"");
    }
}

KeyingSettings keyerSettings(const KeyerChoice& commandLine, const KeyerChoice& file) {
    const KeyingSettings defaults;
    KeyingSettings settings;
    settings.mode = commandLine.mode.value_or(file.mode.value_or(defaults.mode));
    settings.wpm = commandLine.wpm.value_or(file.wpm.value_or(defaults.wpm));
    settings.paddleSwap = commandLine.paddleSwap.value_or(file.paddleSwap.value_or(defaults.paddleSwap));
    settings.classicDecoder =
        commandLine.classicDecoder.value_or(file.classicDecoder.value_or(defaults.classicDecoder));
    // Ends the program on a clash, which shows only now that both places are known: key-dit A on
    // the command line and key-dah A in the file clash, but not if the command line also gives
    // key-dah another key.
    settings.keys = morseKeys(commandLine, file);
    return settings;
}

std::string midiSource(const KeyerChoice& commandLine, const KeyerChoice& file) {
    return commandLine.midi.value_or(file.midi.value_or(""));
}

}  // namespace app
