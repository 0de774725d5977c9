#include "app/keyer_options.h"

#include "app/band_options.h"
#include "app/options.h"
#include "app/read_out_options.h"
#include "app/settings_file.h"
#include "platform/platform.h"

namespace app {

bool isKeyerOption(const std::string& name) {
    return name == "key-mode" || name == "keyer-wpm" || name == "paddle-swap" || name == "language" ||
           name == "decoder" || name == "midi";
}

void setKeyerChoice(KeyerChoice& choice, const std::string& name, const std::optional<std::string>& value) {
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
        if (text != "adaptive" && text != "classic")
            throw UsageError("decoder wants adaptive or classic, not \"" + text + "\"");
        choice.classicDecoder = text == "classic";
    } else if (name == "midi") {
        if (text.empty()) throw UsageError("midi wants off or a part of a MIDI source's name");
        choice.midi = text;
    } else {
        throw UsageError("unknown setting \"" + name + "\"");
    }
}

KeyerChoice readKeyerSettings(const std::filesystem::path& file) {
    KeyerChoice choice;
    readSettingsFile(file, [&choice](const std::string& name, const std::optional<std::string>& value) {
        if (!isBandOption(name) && !isReadOutOption(name)) setKeyerChoice(choice, name, value);
    });
    return choice;
}

machine::KeyerSettings keyerSettings(const KeyerChoice& commandLine, const KeyerChoice& file) {
    const machine::KeyerSettings defaults;
    machine::KeyerSettings settings;
    settings.mode = commandLine.mode.value_or(file.mode.value_or(defaults.mode));
    settings.wpm = commandLine.wpm.value_or(file.wpm.value_or(defaults.wpm));
    settings.paddleSwap = commandLine.paddleSwap.value_or(file.paddleSwap.value_or(defaults.paddleSwap));
    settings.classicDecoder =
        commandLine.classicDecoder.value_or(file.classicDecoder.value_or(defaults.classicDecoder));
    return settings;
}

std::string midiSource(const KeyerChoice& commandLine, const KeyerChoice& file) {
    return commandLine.midi.value_or(file.midi.value_or(""));
}

}  // namespace app
