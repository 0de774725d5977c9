// Scripted sessions: the lines of a script, parsed whole before the game starts.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/keying.h"

namespace app {

// One key of `press` or `type`.
struct ScriptKey {
    enum class Kind { character, extended, keypadZero };
    Kind kind = Kind::character;
    char character = 0;  // Enter is '\r', Backspace '\b', Esc 27
    int scan = 0;
    std::string name;    // as the transcript's KEY line shows it
};

enum class Op {
    wait, press, type, keyDown, keyUp, morse, untilSent, untilScreen,
    expectScreen, expectNotScreen, expectSent, expectNotSent, screenshot, end,
};

struct Command {
    int line = 0;
    Op op = Op::end;
    double seconds = 0;               // wait; the timeout of until
    std::string text;                 // UTF-8 text to look for, or the screenshot's file
    std::vector<ScriptKey> keys;      // press (one), type
    std::vector<KeySegment> keying;   // morse
};

struct ScriptError : std::runtime_error {
    ScriptError(int line, const std::string& message)
        : std::runtime_error(message), line(line) {}
    int line;
};

inline constexpr double defaultUntilTimeout = 120;
// How long `press KP0` holds the key, so that key sampling sees it down.
inline constexpr double keypadZeroHoldSeconds = 0.060;

// Throws ScriptError for the first bad line.
std::vector<Command> parseScript(const std::string& text);
// Reads and parses a file; a file that cannot be read is a ScriptError at line 0.
std::vector<Command> loadScript(const std::filesystem::path& file);

}  // namespace app
