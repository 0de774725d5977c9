/*
 * Keeps one static table of options and renders it as wrapped text, roff or JSON. Each renderer
 * walks the table anew and returns a string, so they share no state but the table and can be
 * called in any order. Help and manual follow the table's order, while the panel picks the entries
 * with a place and sorts them by it. The table only describes: parseOptions does not read it, so a
 * new option needs an entry here and a branch or a setter there.
 */
#include "app/option_list.h"

#include <algorithm>
#include <cctype>
#include <sstream>

#include "app/band_options.h"
#include "platform/machine/machine.h"

namespace app {

// The list is built on the first call and lives until the program ends, so references and pointers
// into it stay good. The renderers count on the form of an entry: a name that starts with "--", an
// argument that brings its own leading blank or bracket, and a text that starts in lower case and
// has no final period. The inner braces fill PanelChoice in order (place, label, values, shown,
// lowest, highest); an entry without them has place 0 and stays off the panel.
const std::vector<OptionEntry>& optionList() {
    static const std::vector<OptionEntry> list = {
        {"--headless", "",
         "run on a virtual clock with no window and no sound device (as fast as the game allows; needs a "
         "script to do anything)"},
        {"--script", " FILE", "drive the game from a script (below)"},
        {"--start", " \"YYYY-MM-DD HH:MM:SS\"",
         "the date and time the virtual clock starts at, as the game shows them (headless; default: now)"},
        {"--local-time", "",
         "play by the computer's local time instead of Japanese time (JST, UTC+9, which the game shows by "
         "default)"},
        {"--data-dir", " DIR",
         "the data directory (default $XDG_DATA_HOME/velk, else ~/.local/share/velk); missing shipped "
         "files are copied in"},
        {"--drive", " LETTER=DIR",
         "the directory that stands for a drive letter other than c (default DIR/drives/LETTER inside the "
         "data directory)"},
        {"--transcript", " FILE",
         "write what the stations sent, what was decoded, the scripted keys, failures and at the end the "
         "text screen to FILE"},
        {"--wav", " FILE", "write the synthesised sound to FILE (headless)"},
        {"--key-serial", " DEVICE",
         "read a straight key on the modem status lines of a serial port (paddles in the keyer's modes: "
         "dit on DSR, dah on CTS)"},
        {"--midi", " off|NAME",
         "a USB key adapter that speaks MIDI keys without this: note C the straight key, C sharp the dit "
         "and D the dah paddle, in any octave. Every MIDI source is taken, those plugged in later too, "
         "unless off or NAME, a part of the source's name, picks one"},
        {"--key-mode",
         " MODE",
         "straight (the default), iambic-a or iambic-b: the left and right Ctrl keys (and the serial "
         "lines) are then the dit and dah paddles of an iambic keyer",
         {2,
          "Key",
          {"", "straight", "iambic-a", "iambic-b"},
          {"as the game has it", "straight key", "iambic A", "iambic B"}}},
        {"--keyer-wpm",
         " N",
         "the keyer's speed, 5 to 60 words a minute (default 20); Page Up and Page Down change it by one "
         "while playing",
         {3, "Keyer speed (words a minute)", {}, {}, machine::keyerLowestWpm, machine::keyerHighestWpm}},
        {"--paddle-swap", "[=yes|no]", "dah on the left, dit on the right"},
        {"--key-straight", " KEYS",
         "the keyboard's keys that are a straight key in every mode (default Keypad0,Down), named as SDL or "
         "the browser names them ([, LeftCtrl, Numpad0, Space, A, Comma), parted by commas, or none. A key "
         "that keys acts as nothing else; the game's own keys (F1-F12, Left, Right, Up, Enter, Backspace, "
         "Page Up, Page Down) are refused"},
        {"--key-dit", " KEYS",
         "the keys of the dit paddle, straight keys in straight mode (default LeftCtrl); for an adapter "
         "that types brackets: --key-dit [ --key-dah ]"},
        {"--key-dah", " KEYS",
         "the keys of the dah paddle, straight keys in straight mode (default RightCtrl)"},
        {"--decoder",
         " RULE",
         "how your keying is read: adaptive (the default) follows your own lengths of dots, dashes and "
         "gaps; classic is the old fixed rule",
         {7, "Decoder", {"", "adaptive", "classic"}}},
        {"--language",
         " ja|en",
         "the language of the screens, questions and messages: Japanese or English; the Morse sent and "
         "keyed is the same. Without this option or a language line in keyer.conf it follows the locale "
         "(LC_ALL, LC_MESSAGES, LANG, the first set): English for any language but Japanese, Japanese "
         "where none is set (C or POSIX)",
         {1, "Language", {"", "ja", "en"}, {"as the browser", "Japanese", "English"}}},
        {"--band-conditions",
         " LEVEL",
         "off (the default), gentle, real or tough: the noise, fading, static, neighbours and uneven "
         "hands the stations are heard with",
         {4, "Band conditions", {"", "off", "gentle", "real", "tough"}}},
        {"--filter-width", " HZ",
         "the receiver's CW filter with band conditions on: 250, 500 (the default) or 2400 Hz; W steps "
         "through them while listening, and , . and / move the RIT down, up and back to zero"},
        {"--farnsworth",
         " N",
         "the stations' characters at the set speed, the gaps between them stretched to an overall N "
         "words a minute by the standard word PARIS (5 to 30, or off); at the default 60 characters a "
         "minute the characters are keyed at about 17 words a minute",
         {8, "Farnsworth (words a minute)", {}, {}, farnsworthLowestWpm, farnsworthHighestWpm}},
        {"--stations",
         " seed|lively",
         "seed (the default): the stations' texts and rules as the game has always had them; lively: "
         "operators with names and towns of their own country, greetings by their own hour, and the "
         "procedure of the air (BK, SK, QRS, AGN?, a call answered as it was copied)",
         {5, "Stations", {"", "seed", "lively"}}},
        {"--read-out",
         " MODE",
         "off (the default), speech or morse: every question, answer, page and message, the station's "
         "call and country once identified and the band and frequency after a change, said by the "
         "desktop's speech service (speech-dispatcher) or keyed in Morse at a pitch of their own; Home "
         "repeats the last, End says the status and Delete the last over decoded",
         {6, "Read-out", {"", "off", "speech", "morse"}}},
        {"--read-out-wpm", " N", "the speed of the read-outs in Morse, 5 to 40 words a minute (default 20)"},
        {"--report", " [--out FILE]",
         "write the progress report, one HTML page with plots of your sending (from <CALL>.fist.csv) and "
         "your practice contacts (from <CALL>.adi) over sessions and days, to FILE (default "
         "velk-report.html in the data directory), and end"},
        {"--key-test", "",
         "instead of the game, show every change each key source sees (the keyboard's Morse keys, MIDI "
         "adapters, the serial port's lines) and how long the key stood before it, in the window and "
         "on standard output, to try an adapter before playing; Esc ends"},
        {"--help", "", "show the options and the script lines"},
        {"--version", "", "show the program's version"},
    };
    return list;
}

namespace {

// The number of characters before the text, so the words themselves have 92 - 25 = 67 characters
// on a line.
constexpr std::size_t helpTextColumn = 25;
constexpr std::size_t helpWidth = 92;

}  // namespace

// Fills one line at a time: the name first, padded to the text column, then words until the next
// one would pass helpWidth. Continuation lines start with the same indent.
std::string optionsForHelp() {
    std::ostringstream out;
    for (const OptionEntry& option : optionList()) {
        std::string line = "  " + option.name + option.argument;
        // The 1 keeps at least one blank between name and text. "  --paddle-swap[=yes|no]" has 24
        // characters and shares its line with the text; "  --band-conditions LEVEL" has 25, so it
        // is written alone and the text starts on the next line.
        if (line.size() + 1 > helpTextColumn) {
            out << line << '\n';
            line.clear();
        }
        // Pads the name to the column, or makes a whole indent when the name has just been written
        // on its own line.
        line.resize(helpTextColumn, ' ');
        // Extraction splits at any run of white space, so how the table's strings are broken up
        // has no effect on the wrapping.
        std::istringstream words(option.text);
        std::string word;
        // Tells a line that holds just the name or the indent from one with text. The first word
        // then gets no extra blank, and a word too long for any line is still placed instead of
        // leaving an empty line before it.
        bool lineHasWords = false;
        while (words >> word) {
            // A line may be exactly helpWidth long: after 85 characters a word of 6 still fits (85
            // + 1 + 6 = 92), one of 7 wraps.
            if (lineHasWords && line.size() + 1 + word.size() > helpWidth) {
                out << line << '\n';
                line.assign(helpTextColumn, ' ');
                lineHasWords = false;
            }
            if (lineHasWords) line += ' ';
            line += word;
            lineHasWords = true;
        }
        // The last line is still pending when the words run out.
        out << line << '\n';
    }
    return out.str();
}

namespace {

// Plain text as roff takes it: hyphens and backslashes escaped, quotes as the typographer's.
std::string roff(const std::string& plain) {
    std::string escaped;
    for (const char c : plain) {
        // A bare hyphen may be set as a typographic one, which can't be pasted into a shell;
        // "--wav" therefore becomes "\-\-wav". The function goes character by character, so a
        // backslash it has added is not escaped again.
        if (c == '-')
            escaped += "\\-";
        else if (c == '\\')
            escaped += "\\e";
        else if (c == '"')
            escaped += "\\(dq";
        else
            escaped += c;
    }
    return escaped;
}

}  // namespace

// Writes a .TP request, a tag line and a text line for each option. Names, arguments and texts all
// pass through roff(), while the requests themselves are written as they are.
std::string optionsForManual() {
    std::ostringstream out;
    for (const OptionEntry& option : optionList()) {
        out << ".TP\n";
        // .BI sets its arguments in bold and italic by turns. The quotes make the option's
        // argument a single one and keep its leading blank; a quote inside it, as in --start, has
        // become \(dq and can't end it early.
        if (option.argument.empty())
            out << ".B " << roff(option.name) << '\n';
        else
            out << ".BI " << roff(option.name) << " \"" << roff(option.argument) << "\"\n";
        // A copy, since the list is const and the help needs the lower-case start. The cast to
        // unsigned char is there because toupper is undefined for negative values.
        std::string text = option.text;
        text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
        // A line of text that started with a period would be read as a request.
        out << "\\&" << roff(text) << ".\n";
    }
    return out.str();
}

namespace {

// A JSON string: the list's texts hold no control characters.
std::string json(const std::string& text) {
    // Escapes just the quote and the backslash; other bytes pass through as they are, so UTF-8
    // stays UTF-8.
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') quoted += '\\';
        quoted += c;
    }
    return quoted + '"';
}

// A size above 1 means that something follows the bracket, so commas stand between elements only.
// An empty vector gives "[]".
std::string json(const std::vector<std::string>& texts) {
    std::string array = "[";
    for (const std::string& text : texts) array += (array.size() > 1 ? "," : "") + json(text);
    return array + "]";
}

}  // namespace

// Collects the offered entries, sorts them, then writes one object for each. Which keys an object
// has depends on the entry's PanelChoice: "values" or "number", and "shown" only when there are
// names to show.
std::string optionsForPanel() {
    // Pointers into the static list, so sorting moves no strings and leaves the table's own order
    // alone.
    std::vector<const OptionEntry*> offered;
    for (const OptionEntry& option : optionList())
        if (option.panel.place > 0) offered.push_back(&option);
    // The place decides, not the table: --language has place 1 and comes first although --key-mode
    // stands above it. std::sort gives no fixed order to equals, so places must be distinct.
    std::sort(offered.begin(), offered.end(),
              [](const OptionEntry* a, const OptionEntry* b) { return a->panel.place < b->panel.place; });
    std::string out = "[";
    for (const OptionEntry* entry : offered) {
        const OptionEntry& option = *entry;
        const PanelChoice& panel = option.panel;
        if (out.size() > 1) out += ",\n";
        // Dropping "--" leaves the name as keyer.conf spells it: "--key-mode" becomes "key-mode".
        out += "{\"name\":" + json(option.name.substr(2)) + ",\"label\":" + json(panel.label);
        // No values means a number. The bounds are doubles, and to_string would write 5 as
        // "5.000000", so they are cast to int; a fraction in a bound would be cut off.
        if (panel.values.empty())
            out += ",\"number\":[" + std::to_string(static_cast<int>(panel.lowest)) + "," +
                   std::to_string(static_cast<int>(panel.highest)) + "]";
        else
            out += ",\"values\":" + json(panel.values);
        // The names go with the values by position, so both lists in an entry need the same length
        // and order.
        if (!panel.shown.empty()) out += ",\"shown\":" + json(panel.shown);
        out += "}";
    }
    return out + "]\n";
}

}  // namespace app
