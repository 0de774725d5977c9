// Scripted sessions: the lines of a script, parsed whole before the game starts.
#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/keying.h"

namespace app {

// One key of `press` or `type`.
struct ScriptKey {
    enum class Kind { character, extended, straightKey };
    Kind kind = Kind::character;
    char character = 0;  // Enter is '\r', Backspace '\b', Esc 27
    int scan = 0;
    std::string name;  // as the transcript's KEY line shows it
};

enum class Op {
    wait,
    press,
    type,
    keyDown,
    keyUp,
    paddle,
    keyboard,
    morse,
    untilSent,
    untilSaid,
    untilScreen,
    untilQuiet,
    expectScreen,
    expectNotScreen,
    expectSent,
    expectNotSent,
    expectSaid,
    expectNotSaid,
    expectNarrow,
    screenshot,
    end,
};

struct Command {
    int line = 0;
    // The included file the line is in, relative to the top script's folder; empty for a line
    // of the top script itself.
    std::string file;
    Op op = Op::end;
    double seconds = 0;  // wait; the timeout of until
    // UTF-8 text to type, key or look for (names not yet put in), or the screenshot's file.
    std::string text;
    ScriptKey key;                // press
    KeyingStyle style;            // morse
    bool dah = false;             // paddle: the dah paddle, else the dit paddle
    bool down = false;            // paddle, keyboard: closed or down, else opened or up
    int usage = 0;                // keyboard: the key's USB usage; its name is in `text`
    std::vector<int> exceptRows;  // expect narrow: the rows left out
    // until sent, expect sent, expect-not sent: `text` is a regular expression that one text
    // sent must match as a whole, not a part to be found in what was sent.
    bool matching = false;
};

// What {DX} and {OP} stand for when a line runs: the station now on the frequency and the
// operator's call in capitals.
struct ScriptNames {
    std::string dxCall;
    std::string operatorCall;
};

// The text with every {DX} and {OP} replaced. Empty, with `error` set, when a name it needs
// is empty.
std::optional<std::string> withNames(const std::string& text, const ScriptNames& names, std::string& error);

// The keys of a `type` text, Enter for "\n".
std::vector<ScriptKey> typedKeys(const std::string& text);

struct ScriptError : std::runtime_error {
    ScriptError(int line, const std::string& message, std::filesystem::path file = {})
        : std::runtime_error(message), line(line), file(std::move(file)) {}
    int line;
    std::filesystem::path file;  // the file of the bad line, when the script was read from files
};

inline constexpr double defaultUntilTimeout = 120;
// How long `press KP0` and `press DOWN` hold the key, so that key sampling sees it down.
inline constexpr double straightKeyHoldSeconds = 0.060;

// Throws ScriptError for the first bad line. An include line needs a file to be relative to,
// so only loadScript takes it.
std::vector<Command> parseScript(const std::string& text);
// Reads and parses a file, with the lines of every file an `include FILE` line names in its
// place. FILE is relative to the including file and must stay inside the top script's folder
// tree; a file including itself, directly or not, is refused. `include FILE NAME=VALUE`
// puts VALUE for each {NAME} in FILE and in what it includes; a {NAME} with no value is
// refused. A top script that cannot be read is a ScriptError at line 0, an included one at
// its include line.
std::vector<Command> loadScript(const std::filesystem::path& file);

}  // namespace app
