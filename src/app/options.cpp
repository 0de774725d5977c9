/*
 * Turns the command line into an Options value, or throws UsageError at the first thing wrong.
 * parseOptions makes one pass from left to right and hands the read-out, band and keyer settings
 * to their own setters by name. Rules that tie options to each other are checked after the pass,
 * so the order in which options are given does not matter to them. The two parsers of dates and
 * speeds hold no state and check their whole input. helpText sets the generated option list
 * between fixed paragraphs.
 */
#include "app/options.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <sstream>

#include "app/option_list.h"
#include "platform/text.h"

namespace app {

// The result is in seconds since 1970 with the fields read as UTC, so no time zone shifts them:
// "1980-01-01 00:00:00", the earliest accepted, gives 315532800. A wrong form and an impossible
// date both give nullopt, and the caller words the error.
std::optional<double> parseDateTime(const std::string& text) {
    int year, month, day, hour, minute, second;
    char tail;
    // The seventh conversion is there to fail. Anything after the seconds, even a blank, fills
    // tail and makes the count 7, while a missing field makes it less than 6. The widths are upper
    // limits, so "2024-1-5 7:03:00" is accepted too.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &year, &month, &day, &hour, &minute, &second,
                    &tail) != 6)
        return std::nullopt;
    // The lower bounds are needed because %d reads a sign: "-1" fits in two characters. The day
    // has no upper bound here, since that depends on the month and is settled after timegm.
    if (year < 1980 || year > 9999 || month < 1 || month > 12 || hour > 23 || minute > 59 || second > 59 ||
        hour < 0 || minute < 0 || second < 0 || day < 1)
        return std::nullopt;
    // tm counts years from 1900 and months from 0; the braces set the fields not named here to
    // zero.
    std::tm fields{};
    fields.tm_year = year - 1900;
    fields.tm_mon = month - 1;
    fields.tm_mday = day;
    fields.tm_hour = hour;
    fields.tm_min = minute;
    fields.tm_sec = second;
    // Unlike mktime, timegm ignores the computer's time zone, so the same text gives the same
    // number everywhere. It also writes the corrected date back into fields, which the check below
    // relies on: 2023-02-29 comes back as day 1 of month 2 (March), differs from what was asked,
    // and is refused.
    const std::time_t t = timegm(&fields);
    // timegm carries a day past the month's end into the next month.
    if (fields.tm_mday != day || fields.tm_mon != month - 1) return std::nullopt;
    return static_cast<double>(t);
}

// The caller gives the range, both ends included, and in otherwise the words for what else the
// option accepts, which go into the message after the range. Failure is a UsageError, so a
// returned value is within the range.
double parseWordsPerMinute(const std::string& name, const std::string& text, double lowest, double highest,
                           const std::string& otherwise) {
    // Plain decimals only: no hexadecimal, exponent, infinity or sign.
    const bool plain = std::all_of(text.begin(), text.end(), [](char c) {
        // An empty text passes this test, having no wrong character, and is left to decimalValue.
        // The cast keeps bytes above 0x7f from reaching isdigit as negative numbers.
        return c == '.' || std::isdigit(static_cast<unsigned char>(c));
    });
    const std::optional<double> value = plain ? platform::decimalValue(text) : std::nullopt;
    // The 0 only stands in for a missing value; !value is tested first, so a text that is no
    // number fails even if the range held 0.
    const double wpm = value.value_or(0);
    if (!value || wpm < lowest || wpm > highest) {
        // A stream writes a bound of 5 as "5", where std::to_string would give "5.000000".
        std::ostringstream message;
        message << name << " wants words a minute from " << lowest << " to " << highest << otherwise
                << ", not \"" << text << "\"";
        throw UsageError(message.str());
    }
    return wpm;
}

namespace {

// Takes the value after "=" if there was one, else the next argument, and moves i onto it so that
// the loop in parseOptions doesn't read it as an option. That next argument is taken whatever it
// looks like, even with leading dashes. An inline value may be empty: "--wav=" gives "", which
// parseOptions refuses at its end.
std::string valueOf(const std::vector<std::string>& args, std::size_t& i, const std::string& name,
                    const std::optional<std::string>& inlineValue) {
    if (inlineValue) return *inlineValue;
    if (i + 1 >= args.size()) throw UsageError(name + " needs a value");
    return args[++i];
}

// The shortest accepted value has three characters, "d=x", so the directory is never empty. Only
// the "=" in second place separates, and a later one belongs to the path.
void addDrive(Options& o, const std::string& value) {
    if (value.size() < 3 || value[1] != '=' || !std::isalpha(static_cast<unsigned char>(value[0])))
        throw UsageError("--drive wants LETTER=DIR, not \"" + value + "\"");
    // Lower case makes "D=/a" and "d=/b" the same drive, and the later one on the command line
    // replaces the earlier.
    const char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(value[0])));
    if (letter == 'c') throw UsageError("--drive: drive c is the data directory");
    o.drives[letter] = value.substr(2);
}

}  // namespace

// Options may come in any order, and for one that simply stores its value the last given wins.
// Nothing ends the pass early but an error, so "--help" followed by an unknown option is still a
// usage error.
Options parseOptions(const std::vector<std::string>& args) {
    Options o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> inlineValue;
        // Splits at the first "=" only: "--drive=d=/mnt" gives the name "--drive" and the value
        // "d=/mnt". Without leading dashes the argument stays whole and ends as an unknown option.
        if (const auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            inlineValue = name.substr(eq + 1);
            name = name.substr(0, eq);
        }
        // Called only in the branches that want a value, because the call may use up the next
        // argument; a second call for the same option would use up another. --paddle-swap passes
        // inlineValue on instead, so its yes or no must follow an "=" and the next argument is
        // left alone.
        auto value = [&] { return valueOf(args, i, name, inlineValue); };
        // The exact names come before the three lookups by group. --paddle-swap depends on that
        // order: the keyer's general branch would demand a value from it.
        if (name == "--help" || name == "-h")
            o.help = true;
        else if (name == "--version")
            o.version = true;
        else if (name == "--headless")
            o.headless = true;
        else if (name == "--report")
            o.report = true;
        else if (name == "--key-test")
            o.keyTest = true;
        else if (name == "--out")
            o.reportFile = value();
        else if (name == "--local-time")
            o.localTime = true;
        else if (name == "--script")
            o.script = value();
        else if (name == "--start") {
            // Kept in a variable because the message quotes it, and calling value() again would
            // take another argument.
            const std::string text = value();
            o.start = parseDateTime(text);
            if (!o.start) throw UsageError("--start wants \"YYYY-MM-DD HH:MM:SS\", not \"" + text + "\"");
        } else if (name == "--data-dir")
            o.dataDir = value();
        else if (name == "--transcript")
            o.transcript = value();
        else if (name == "--wav")
            o.wav = value();
        else if (name == "--key-serial")
            o.keySerial = value();
        else if (name == "--drive")
            addDrive(o, value());
        else if (name == "--paddle-swap")
            setKeyerChoice(o.keyer, "paddle-swap", inlineValue);
        else if (name.rfind("--", 0) == 0 && isReadOutOption(name.substr(2)))
            setReadOutChoice(o.readOut, name.substr(2), value());
        else if (name.rfind("--", 0) == 0 && isBandOption(name.substr(2)))
            setBandChoice(o.band, name.substr(2), value());
        else if (name.rfind("--", 0) == 0 && isKeyerOption(name.substr(2)))
            setKeyerChoice(o.keyer, name.substr(2), value());
        else
            throw UsageError("unknown option \"" + args[i] + "\"");
        // The flags' branches don't look at inlineValue, so it is caught here: "--headless=no" is
        // refused rather than read as --headless.
        if (inlineValue && (name == "--help" || name == "-h" || name == "--version" || name == "--headless" ||
                            name == "--report" || name == "--local-time" || name == "--key-test"))
            throw UsageError(name + " takes no value");
    }
    // These checks need the whole command line: "--start" may stand before the "--headless" it
    // depends on.
    if (o.start && !o.headless) throw UsageError("--start needs --headless");
    if (o.wav && !o.headless) throw UsageError("--wav needs --headless");
    if (o.reportFile && !o.report) throw UsageError("--out needs --report");
    if (o.report && (o.script || o.headless)) throw UsageError("--report runs on its own, without a game");
    if (o.report && o.keyTest) throw UsageError("--key-test and --report are two runs of their own");
    // Pointers let one loop cover five optional fields without copying them. A field that was not
    // given is skipped; one given as "" is an error.
    for (const auto* path : {&o.script, &o.dataDir, &o.transcript, &o.wav, &o.reportFile})
        if (*path && (*path)->empty()) throw UsageError("an empty file name was given");
    return o;
}

std::string helpText() {
    // In a raw string a backslash is an ordinary character, so \n and \" appear in the help as
    // typed, and the text must not contain a closing parenthesis followed directly by a quote,
    // which would end it. Its lines are broken by hand; only the option list between the two
    // strings is wrapped by code. That list ends with a line break and the second string starts
    // with one, which makes the blank line between them.
    return R"(Usage: velk [OPTION]...
Practise Morse-code contacts on a simulated short-wave receiver.

)" + optionsForHelp() +
           R"(
The shipped data a new data directory is filled from is looked for beside the installed
program (../share/velk from its directory), or in the source tree when the program runs
from its build folder; the environment variable VELK_SHIPPED_DATA names another folder.

The keyer's settings, the decoder, the language, the band's settings, the stations and the
read-outs are also read from keyer.conf in the data directory, one a line with the option's
name ("key-mode iambic-b", "keyer-wpm 25", "paddle-swap", "decoder classic", "language en",
"band-conditions real", "filter-width 250", "farnsworth 12", "stations lively", "midi off",
"key-dit [", "key-dah ]", "read-out speech"); the command line wins over the file.

Script lines ('#' starts a comment; TEXT is a double-quoted UTF-8 string, \n is Enter,
\" a quote, \\ a backslash; S are seconds of game time). In every TEXT, {DX} stands for the
call of the station on the frequency and {OP} for the operator's call in capitals, as they
are when the line runs; a line that needs one nobody has fails the run:
  wait S                 let the game run S seconds
  press KEY              press and release F1..F12, LEFT, RIGHT, UP, DOWN, ENTER, ESC,
                         BACKSPACE, HOME, END, DELETE, KP0 or DOWN (both held 60 ms, so
                         the straight key is seen down) or one printable character
  type TEXT              type the characters (ASCII) into the keyboard buffer at once
  keydown / keyup        the straight key down or up
  keyboard KEY down|up   the keyboard's key (named as key-dit names it) down or up, as the
                         window passes it; the key must be one of the Morse key's
  paddle dit|dah down|up the dit or dah paddle (after any swap) closed or opened; in
                         straight mode either paddle is the straight key
  morse WPM TEXT [wordgap DOTS] [lettergap DOTS] [jitter PCT] [weight PCT] [ratio DOTS]
        [bounce MS] [halfspeed WORD] [seed N]
                         key TEXT on the straight key at WPM words a minute (dot 1.2/WPM s,
                         word gap 7 dots or DOTS, letter gap 3 dots or DOTS), each element
                         and gap varied by up to +-PCT %, with a weight of 25 to 75 % (50
                         standard: heavier lengthens elements and shortens gaps) and dashes
                         of 2 to 5 dots (3 standard); bounce breaks each press for MS ms 2 ms
                         after the make, halfspeed keys from the WORDth word on at half the
                         speed; half-width katakana are keyed in Japanese Morse, <AR> <KN>
                         <SK> <HH> <HO> <RA> are signs and a code in brackets (<.......>) is
                         keyed as written. In the keyer's modes the line presses the dit or
                         dah paddle for each element when the keyer is ready for it: the
                         keyer's speed rules, WPM and jitter are not used
  until sent TEXT [timeout S]
                         run until the stations' text sent since the last 'until sent'
                         holds TEXT (default timeout 120 s; a timeout fails the run)
  until sent matching PATTERN [timeout S]
                         run until one text a station sent since the last 'until sent'
                         (a SEND line of the transcript) matches PATTERN, a regular
                         expression (ECMAScript, on the UTF-8 bytes) as a whole; the texts
                         sent after it wait for the next 'until sent'
  until said TEXT [timeout S]
                         run until a read-out holds TEXT (with --read-out; the transcript's
                         SAY lines); the next 'until said' looks at those after it
  until screen TEXT [timeout S]
                         run until a row of the text screen holds TEXT
  until quiet [timeout S]
                         run until it is the operator's turn: the game has come to wait
                         for the keying (listening, or the start of a new over) since the
                         line started, and no station is sending. After a 'morse' line it
                         returns once the station has answered that over
  expect screen TEXT     the screen holds TEXT now
  expect-not screen TEXT the screen does not hold TEXT now
  expect sent TEXT       the stations sent TEXT since the last 'until sent'
  expect-not sent TEXT   they did not
  expect sent matching PATTERN
                         one text sent since the last 'until sent' matches PATTERN
  expect-not sent matching PATTERN
                         none does
  expect said TEXT       a read-out after the one the last 'until said' found held TEXT
  expect-not said TEXT   none did
  expect narrow [except ROW...]
                         every character of the text screen is a single-byte one (ASCII
                         or half-width katakana), on every row but those named
  screenshot FILE        a PNG of the 640x480 screen; a relative FILE is taken from the
                         working directory
  end                    close the game as a user closing the window would (also at the
                         end of the script)
  include FILE [NAME=VALUE...]
                         the lines of FILE in this line's place; FILE is relative to the
                         file holding the line and must stay in the top script's folder or
                         below it, and a file may not include itself, however indirectly.
                         Each {NAME} in FILE, and in the files it includes unless they are
                         given another, stands for VALUE (NAME in capitals, digits and _)

Exit status: 0 when every check held, 1 when one failed or the game stopped on an error,
2 for a bad command line or a bad script (the whole script is checked before the game
starts).
)";
}

}  // namespace app
