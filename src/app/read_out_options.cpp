/*
 * Turns the text of one read-out setting into a choice whose values may stay unsaid, then merges
 * two such choices and the defaults into complete settings.
 */
#include "app/read_out_options.h"

#include "app/options.h"
#include "platform/sound.h"

namespace app {

bool isReadOutOption(const std::string& name) { return name == "read-out" || name == "read-out-wpm"; }

void setReadOutChoice(ReadOutChoice& choice, const std::string& name, const std::string& value) {
    using platform::ReadOutMode;
    if (name == "read-out") {
        if (value == "off")
            choice.mode = ReadOutMode::off;
        else if (value == "speech")
            choice.mode = ReadOutMode::speech;
        else if (value == "morse")
            choice.mode = ReadOutMode::morse;
        else
            throw UsageError("read-out wants off, speech or morse, not \"" + value + "\"");
    } else if (name == "read-out-wpm") {
        // The empty last argument is there because the speed takes no word beside a number, so the
        // error offers none.
        choice.morseWpm = parseWordsPerMinute(name, value, readOutLowestWpm, readOutHighestWpm, "");
    } else {
        throw UsageError("unknown setting \"" + name + "\"");
    }
}

ReadOutSettings readOutSettings(const ReadOutChoice& commandLine, const ReadOutChoice& file) {
    const ReadOutSettings defaults;
    ReadOutSettings settings;
    // Mode and speed are settled apart: with only morse on the command line and only a speed of 25
    // in the file, the result is morse at 25.
    settings.mode = commandLine.mode.value_or(file.mode.value_or(defaults.mode));
    settings.morseWpm = commandLine.morseWpm.value_or(file.morseWpm.value_or(defaults.morseWpm));
    return settings;
}

}  // namespace app
