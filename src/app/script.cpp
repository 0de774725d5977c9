/*
 * Turns a script's text into one flat list of commands, checking words, ranges and patterns so
 * that such mistakes show at loading. Each line is split into tokens and its {NAME} parameters are
 * filled in; then it is either an include, which reads another file into the same list, or a
 * command for the line parser. {DX} and {OP} stay in the text, since their values are known only
 * during the run. The first mistake ends the loading with a ScriptError, to which the file is
 * added on its way out through the includes.
 */
#include "app/script.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <sstream>

#include "platform/machine/machine.h"
#include "platform/text.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// The quoted flag tells a text from a bare word spelt the same. Commands that want a text insist
// on it, and include, matching and narrow count as keywords only without quotes.
struct Token {
    std::string text;
    bool quoted = false;
};

// Splits a line into words and double-quoted texts; '#' outside a text ends the line.
std::vector<Token> tokenize(const std::string& line, int lineNumber) {
    std::vector<Token> tokens;
    std::size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        // The carriage return counts as a blank, so lines ending in CR LF read the same as those
        // ending in LF.
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
        } else if (c == '#') {
            // This is reached only where a new token would begin; inside a bare word '#' is an
            // ordinary character, so F1#note is one word.
            break;
        } else if (c == '"') {
            Token t{"", true};
            // The first step passes the opening quote. The closing quote ends the loop without
            // being passed, which is left to the step after it.
            for (++i;; ++i) {
                if (i >= line.size()) throw ScriptError(lineNumber, "text without its closing quote");
                if (line[i] == '"') break;
                if (line[i] != '\\') {
                    t.text += line[i];
                    continue;
                }
                // Moves to the character after the backslash, so an escaped quote does not end the
                // text: "a\"b" gives the three characters a"b.
                if (++i >= line.size()) throw ScriptError(lineNumber, "text without its closing quote");
                switch (line[i]) {
                case 'n': t.text += '\n'; break;
                case '"': t.text += '"'; break;
                case '\\': t.text += '\\'; break;
                default: throw ScriptError(lineNumber, std::string("unknown escape \\") + line[i]);
                }
            }
            ++i;
            // Without this check "CQ"DX would pass as two tokens. A comment may follow the quote
            // directly.
            if (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' && line[i] != '#')
                throw ScriptError(lineNumber, "a blank must follow a closing quote");
            tokens.push_back(std::move(t));
        } else {
            Token t;
            // Only a blank ends a bare word, so quotes inside it are kept as they stand.
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
                t.text += line[i++];
            tokens.push_back(std::move(t));
        }
    }
    return tokens;
}

std::optional<double> number(const std::string& text) { return platform::decimalValue(text); }

std::string upper(std::string text) {
    // Only the ASCII letters change, whatever the locale.
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

// Enter and the space would be invisible as themselves, so they get names; other characters are
// their own name.
std::string characterName(char c) {
    switch (c) {
    case '\r': return "ENTER";
    case ' ': return "SPACE";
    default: return std::string(1, c);
    }
}

ScriptKey characterKey(char c) { return {ScriptKey::Kind::character, c, 0, characterName(c)}; }

std::optional<ScriptKey> namedKey(const std::string& name) {
    using Kind = ScriptKey::Kind;
    // Built once, at the first call. The names are stored in capitals and looked up in capitals,
    // so f1 finds F1.
    static const std::map<std::string, ScriptKey> keys = [] {
        std::map<std::string, ScriptKey> k;
        // F1 to F10 are counted up from one scan code, F10 being scanF1 + 9; F11 and F12 have
        // constants of their own.
        for (int n = 1; n <= 10; ++n)
            k["F" + std::to_string(n)] = {Kind::extended, 0, machine::scanF1 + n - 1,
                                          "F" + std::to_string(n)};
        k["F11"] = {Kind::extended, 0, machine::scanF11, "F11"};
        k["F12"] = {Kind::extended, 0, machine::scanF12, "F12"};
        k["LEFT"] = {Kind::extended, 0, machine::scanLeft, "LEFT"};
        k["RIGHT"] = {Kind::extended, 0, machine::scanRight, "RIGHT"};
        k["UP"] = {Kind::extended, 0, machine::scanUp, "UP"};
        // DOWN and KP0 are of the straight key kind, unlike the other arrows, though they carry
        // scan codes as well.
        k["DOWN"] = {Kind::straightKey, 0, machine::scanDown, "DOWN"};
        k["KP0"] = {Kind::straightKey, 0, machine::scanInsert, "KP0"};
        k["ENTER"] = {Kind::character, '\r', 0, "ENTER"};
        k["ESC"] = {Kind::character, 27, 0, "ESC"};
        k["BACKSPACE"] = {Kind::character, '\b', 0, "BACKSPACE"};
        k["HOME"] = {Kind::extended, 0, machine::scanHome, "HOME"};
        k["END"] = {Kind::extended, 0, machine::scanEnd, "END"};
        k["DELETE"] = {Kind::extended, 0, machine::scanDelete, "DELETE"};
        return k;
    }();
    const auto found = keys.find(upper(name));
    if (found == keys.end()) return std::nullopt;
    return found->second;
}

// Leaves out the control characters, DEL and bytes above 127, whether char is signed or not.
bool printable(char c) { return c >= 0x20 && c < 0x7f; }

// A bad word in quotes for a message, cut so that the message stays about a line long.
std::string shown(const std::string& word) {
    // A word of 45 characters is shown as its first 40 and three dots.
    constexpr std::size_t longest = 40;
    return "\"" + (word.size() <= longest ? word : word.substr(0, longest) + "...") + "\"";
}

// Reads the tokens of one line from left to right. Each branch of parse() takes the words it knows
// through next(), which moves pos_ forward, and what is left at the end is an error. An object
// serves for one line, since nothing sets pos_ back.
class LineParser {
public:
    LineParser(std::vector<Token> tokens, int line) : tokens_(std::move(tokens)), line_(line) {}

    Command parse() {
        Command c;
        c.line = line_;
        const std::string word = next("a command").text;
        if (word == "wait") {
            c.op = Op::wait;
            c.seconds = seconds("wait");
        } else if (word == "press") {
            c.op = Op::press;
            const Token key = next("a key");
            c.key = pressKey(key);
        } else if (word == "type") {
            c.op = Op::type;
            c.text = text("type");
            // The newline is let through because typedKeys() turns it into Enter. The braces of
            // {DX} and {OP} are printable, so they pass too.
            for (char ch : c.text)
                if (ch != '\n' && !printable(ch)) fail("type takes printable ASCII characters and \\n");
        } else if (word == "keydown" || word == "keyup") {
            c.op = word == "keydown" ? Op::keyDown : Op::keyUp;
        } else if (word == "paddle") {
            c.op = Op::paddle;
            const std::string which = next("dit or dah").text;
            if (which != "dit" && which != "dah") fail("paddle wants dit or dah, not \"" + which + "\"");
            const std::string how = next("down or up").text;
            if (how != "down" && how != "up") fail("paddle wants down or up, not \"" + how + "\"");
            c.dah = which == "dah";
            c.down = how == "down";
        } else if (word == "keyboard") {
            c.op = Op::keyboard;
            const Token key = next("a key");
            const auto named = machine::keyNamed(key.text);
            if (key.quoted || !named)
                fail("keyboard wants a key by its name, as key-dit takes it, not " + shown(key.text));
            // Both the usage and the name come from the key that was found, not from the script's
            // spelling.
            c.usage = named->usage;
            c.text = named->name;
            const std::string how = next("down or up").text;
            if (how != "down" && how != "up") fail("keyboard wants down or up, not \"" + how + "\"");
            c.down = how == "down";
        } else if (word == "morse") {
            c.op = Op::morse;
            morse(c);
        } else if (word == "until") {
            const std::string what = next("sent, screen or quiet, or said").text;
            if (what != "sent" && what != "said" && what != "screen" && what != "quiet")
                fail("until wants sent, screen or quiet, or said, not " + shown(what));
            c.op = what == "sent"     ? Op::untilSent
                   : what == "said"   ? Op::untilSaid
                   : what == "screen" ? Op::untilScreen
                                      : Op::untilQuiet;
            // The optional word matching stands before the text, so it must be taken first, as in:
            // until sent matching "CQ .*" timeout 5. Only sent lines have it, and quiet has no
            // text at all.
            if (c.op == Op::untilSent) matching(c);
            if (c.op != Op::untilQuiet) c.text = text("until " + what);
            if (c.matching) checkPattern(c.text);
            // Holds unless a timeout follows and replaces it.
            c.seconds = defaultUntilTimeout;
            if (more()) {
                if (next("timeout").text != "timeout") fail("until takes only \"timeout S\" after its text");
                c.seconds = seconds("timeout");
            }
        } else if (word == "expect" && more() && !tokens_[pos_].quoted && tokens_[pos_].text == "narrow") {
            // The condition only looked at the word, so it is stepped over here. This branch has
            // to stand before the general expect, which would refuse narrow as an unknown word.
            ++pos_;
            c.op = Op::expectNarrow;
            if (more()) {
                if (next("except").text != "except") fail("expect narrow takes only \"except ROW...\"");
                if (!more()) fail("missing the rows of except");
                while (more()) {
                    const std::string word = next("a row").text;
                    const auto row = number(word);
                    // The comparison with floor refuses fractions such as 2.5, so the cast below
                    // loses nothing.
                    if (!row || *row < 1 || *row > 30 || *row != std::floor(*row))
                        fail("except wants rows from 1 to 30, not " + shown(word));
                    c.exceptRows.push_back(static_cast<int>(*row));
                }
            }
        } else if (word == "expect" || word == "expect-not") {
            const std::string what = next("sent, screen or said").text;
            if (what != "sent" && what != "said" && what != "screen")
                fail(word + " wants sent or screen or said, not " + shown(what));
            const bool negated = word == "expect-not";
            c.op = what == "sent"   ? (negated ? Op::expectNotSent : Op::expectSent)
                   : what == "said" ? (negated ? Op::expectNotSaid : Op::expectSaid)
                                    : (negated ? Op::expectNotScreen : Op::expectScreen);
            // As with until, matching has to be taken before the text.
            if (what == "sent") matching(c);
            c.text = text(word + " " + what);
            if (c.matching) checkPattern(c.text);
        } else if (word == "screenshot") {
            c.op = Op::screenshot;
            c.text = next("a file name").text;
            // A quoted empty text is a token like any other, so next() alone does not catch it.
            if (c.text.empty()) fail("screenshot needs a file name");
        } else if (word == "end") {
            c.op = Op::end;
        } else {
            fail("unknown command " + shown(word));
        }
        // Words left over are refused rather than ignored: "end now" is an error.
        if (more()) fail("unexpected " + shown(tokens_[pos_].text) + " at the end of the line");
        return c;
    }

private:
    // Being noreturn, it lets the code after a failed check rely on the value: an optional is read
    // only after its test has passed.
    [[noreturn]] void fail(const std::string& message) const { throw ScriptError(line_, message); }

    bool more() const { return pos_ < tokens_.size(); }

    // The reference stays valid over later calls, because tokens_ does not change after
    // construction.
    const Token& next(const std::string& what) {
        if (!more()) fail("missing " + what);
        return tokens_[pos_++];
    }

    std::string text(const std::string& command) {
        const Token& t = next("the text of " + command);
        if (!t.quoted) fail(command + " wants a double-quoted text");
        return t.text;
    }

    // The word "matching" before the text of a sent line.
    void matching(Command& c) {
        // In quotes the same word is the text to look for, not the option.
        c.matching = more() && !tokens_[pos_].quoted && tokens_[pos_].text == "matching";
        if (c.matching) ++pos_;
    }

    // The names are put in when the line runs; any call stands in for them here.
    void checkPattern(const std::string& pattern) const {
        std::string error;
        try {
            // Only the compiling matters, and the result is dropped. "{DX} K" is tried as "JA1ZZZ
            // K", since the braces would not stand for themselves in a pattern. Both names are
            // given, so withNames() cannot come back empty.
            [[maybe_unused]] const std::regex compiled(*withNames(pattern, {"JA1ZZZ", "JA1ZZZ"}, error));
        } catch (const std::regex_error& e) {
            fail("matching wants a regular expression, not " + shown(pattern) + ": " + e.what());
        }
    }

    double seconds(const std::string& what) {
        const std::string word = next("the seconds of " + what).text;
        const auto value = number(word);
        // Zero is allowed.
        if (!value || *value < 0) fail(what + " wants seconds, not " + shown(word));
        return *value;
    }

    ScriptKey pressKey(const Token& key) {
        // One bare character is the key itself, with its case kept, so a and A differ. Quotes
        // allow a space, but take no key names: "F1" in quotes is refused as two characters.
        if (key.quoted || key.text.size() == 1) {
            if (key.text.size() != 1 || !printable(key.text[0])) fail("press wants one printable character");
            return characterKey(key.text[0]);
        }
        const auto named = namedKey(key.text);
        if (!named) fail("unknown key " + shown(key.text));
        return *named;
    }

    void morse(Command& c) {
        KeyingStyle& style = c.style;
        const std::string speed = next("the speed of morse").text;
        const auto wpm = number(speed);
        if (!wpm || *wpm < 1 || *wpm > 100)
            fail("morse wants words a minute from 1 to 100, not " + shown(speed));
        style.wpm = *wpm;
        c.text = text("morse");
        // The names are put in when the line runs; any call stands in for them here.
        std::string error;
        // The codes are dropped; the call only finds out now whether the text can be keyed,
        // instead of in the middle of a run.
        if (!morseCodes(*withNames(c.text, {"JA1ZZZ", "JA1ZZZ"}, error), error)) fail(error);
        // The options are pairs of a name and a value, in any order; one given twice keeps the
        // later value.
        while (more()) {
            const std::string option = next("an option").text;
            // The value is read before the name is checked, so an unknown option at the end of a
            // line is told as a missing value.
            const std::string word = next("the value of " + option).text;
            const auto value = number(word);
            if (option == "wordgap") {
                if (!value || *value <= 0) fail("wordgap wants dots above 0, not " + shown(word));
                style.wordGapDots = *value;
            } else if (option == "jitter") {
                // Fractions pass as long as they are below 100, 99.5 for instance.
                if (!value || *value < 0 || *value >= 100)
                    fail("jitter wants a percentage from 0 to 99, not " + shown(word));
                style.jitterPercent = *value;
            } else if (option == "weight") {
                if (!value || *value < 25 || *value > 75)
                    fail("weight wants a percentage from 25 to 75, not " + shown(word));
                style.weightPercent = *value;
            } else if (option == "ratio") {
                if (!value || *value < 2 || *value > 5)
                    fail("ratio wants dash lengths from 2 to 5 dots, not " + shown(word));
                style.dashDots = *value;
            } else if (option == "lettergap") {
                if (!value || *value <= 0) fail("lettergap wants dots above 0, not " + shown(word));
                style.letterGapDots = *value;
            } else if (option == "bounce") {
                if (!value || *value <= 0 || *value > 10)
                    fail("bounce wants milliseconds above 0 up to 10, not " + shown(word));
                style.bounceMs = *value;
            } else if (option == "halfspeed") {
                // Whole numbers up to 1000 only, so the cast to int is exact.
                if (!value || *value < 2 || *value != std::floor(*value) || *value > 1000)
                    fail("halfspeed wants the word to slow down from, 2 or more, not " + shown(word));
                style.halfSpeedFromWord = static_cast<int>(*value);
            } else if (option == "seed") {
                // The limit of 1e15 lies below 2^53, about 9e15, up to which a double holds every
                // whole number exactly, so the seed arrives as it was written.
                if (!value || *value < 0 || *value != std::floor(*value) || *value > 1e15)
                    fail("seed wants a whole number, not " + shown(word));
                style.seed = static_cast<std::uint64_t>(*value);
            } else {
                fail("unknown morse option " + shown(option));
            }
        }
    }

    std::vector<Token> tokens_;
    // The index of the next token to read; equal to the number of tokens once the line is used up.
    std::size_t pos_ = 0;
    int line_;
};

// The values an include line gives the included file: each {NAME} in it stands for its value.
using Parameters = std::map<std::string, std::string>;

// `include` hands the file's name, its line and the values it gives to the caller, which adds
// that file's commands.
using IncludeFile = std::function<void(const std::string& name, int line, const Parameters& given,
                                       std::vector<Command>& commands)>;

// Takes names such as CALL or MSG_2, but not 2MSG. DX and OP are kept out because withNames()
// fills them in during the run.
bool parameterName(const std::string& name) {
    return !name.empty() && name[0] >= 'A' && name[0] <= 'Z' &&
           std::all_of(name.begin(), name.end(),
                       [](char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'; }) &&
           name != "DX" && name != "OP";
}

// A value holds no brace, so that it cannot read as a name itself.
bool parameterValue(const std::string& value) {
    return !value.empty() && std::all_of(value.begin(), value.end(),
                                         [](char c) { return printable(c) && c != '{' && c != '}'; });
}

// An include line's NAME=VALUE words, from its third word on.
Parameters givenParameters(const std::vector<Token>& tokens, int line) {
    Parameters given;
    // Tokens 0 and 1 are the word include and the file name.
    for (std::size_t i = 2; i < tokens.size(); ++i) {
        // The first equals sign divides the word, so MSG=A=B gives MSG the value A=B.
        const std::size_t equals = tokens[i].text.find('=');
        if (tokens[i].quoted || equals == std::string::npos)
            throw ScriptError(line,
                              "unexpected " + shown(tokens[i].text) +
                                  " at the end of the line: include takes only NAME=VALUE after its file");
        const std::string name = tokens[i].text.substr(0, equals);
        const std::string value = tokens[i].text.substr(equals + 1);
        if (!parameterName(name))
            throw ScriptError(line,
                              "include wants a NAME of capitals, digits and _ other than DX and OP, not " +
                                  shown(name));
        if (!parameterValue(value))
            throw ScriptError(line, "include wants a VALUE of " + name +
                                        " of printable characters without braces, not " + shown(value));
        // A name given twice on the line keeps its last value.
        given[name] = value;
    }
    return given;
}

// The word or text with each {NAME} of the parameters in force replaced by its value; a
// {NAME} that no include gives is an error, as the line would look for the name itself.
std::string withParameters(const std::string& line, int number, const Parameters& parameters) {
    // Copies the line in one pass, with at marking the first character not yet copied. With
    // CALL=JA1ZZZ, "{CALL} K" becomes "JA1ZZZ K". Inserted values go straight to the result and
    // are not searched again.
    std::string result;
    std::size_t at = 0;
    for (std::size_t open = line.find('{'); open != std::string::npos; open = line.find('{', at)) {
        const std::size_t close = line.find('}', open);
        // A brace that is never closed is no name; it is copied with the rest of the line at the
        // end.
        if (close == std::string::npos) break;
        const std::string name = line.substr(open + 1, close - open - 1);
        result += line.substr(at, open - at);
        at = close + 1;
        // Braces around anything else are copied unchanged, which keeps {DX} for the run and
        // leaves a pattern's {2,3} alone.
        if (!parameterName(name)) {
            result += line.substr(open, at - open);
            continue;
        }
        const auto found = parameters.find(name);
        if (found == parameters.end())
            throw ScriptError(number,
                              "{" + name + "} has no value: include this file with " + name + "=VALUE");
        result += found->second;
    }
    return result + line.substr(at);
}

// Parses the lines of one text, the lines of `file` (empty for the top script), with the
// parameters its include gave.
void parseLines(const std::string& text, const std::string& file, const Parameters& parameters,
                const IncludeFile& include, std::vector<Command>& commands) {
    std::istringstream in(text);
    std::string line;
    // The count starts at 1 and goes up for blank and comment lines too, so it matches the line in
    // the file.
    for (int number = 1; std::getline(in, line); ++number) {
        // The line is split before the parameters are filled in, so a value holding a quote or '#'
        // stays part of its token and cannot start a text or a comment.
        auto tokens = tokenize(line, number);
        if (tokens.empty()) continue;
        // This covers an include's own words as well, so NAME={CALL} passes a value on to the next
        // file.
        for (Token& token : tokens) token.text = withParameters(token.text, number, parameters);
        if (!tokens[0].quoted && tokens[0].text == "include") {
            if (tokens.size() < 2 || tokens[1].text.empty())
                throw ScriptError(number, "include needs a file name");
            // The included commands are added at this point in the list, so they come before those
            // of the lines below.
            include(tokens[1].text, number, givenParameters(tokens, number), commands);
            continue;
        }
        commands.push_back(LineParser(std::move(tokens), number).parse());
        commands.back().file = file;
    }
}

// The whole text of a script file; `what` names it in the errors, which are at `line` of `from`.
std::string fileText(const fs::path& file, const std::string& what, int line, const fs::path& from) {
    // A FIFO would wait for a writer, a directory reads as an empty script.
    std::error_code ec;
    // The error code keeps this from throwing. A missing file passes the check and is told as
    // unreadable when the opening fails.
    const fs::file_status status = fs::status(file, ec);
    if (fs::exists(status) && !fs::is_regular_file(status))
        throw ScriptError(line, what + " is not a regular file", from);
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ScriptError(line, "cannot read " + what, from);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Compares components and not characters, so scripts2 is not inside scripts. It does not touch the
// disk, so both paths must already be resolved, or a link or ".." could mislead it.
bool inside(const fs::path& path, const fs::path& folder) {
    return std::mismatch(folder.begin(), folder.end(), path.begin(), path.end()).first == folder.end();
}

// Far deeper than any tree of shared files needs, and shallow enough for the stack.
constexpr std::size_t deepestInclude = 64;

// The files of one script: the top one and those it includes, each read where it really is
// (symbolic links resolved), so that an include is relative to the file that holds it whether
// or not the top script was named through a link.
class ScriptFiles {
public:
    // root_ is worked out from top_, which must therefore be declared before it.
    explicit ScriptFiles(fs::path top) : top_(std::move(top)), root_(realPath(top_).parent_path()) {}

    void readTop(std::vector<Command>& commands) {
        const std::string text = fileText(top_, "the script", 0, top_);
        try {
            read(realPath(top_), "", text, {}, commands);
        } catch (ScriptError& e) {
            // The top script is named as it was given.
            if (e.file == realPath(top_)) e.file = top_;
            // The error was caught by reference, so it goes on with the changed file name.
            throw;
        }
    }

private:
    // Falls back to tidying the path as text when the file system cannot resolve it, so it gives a
    // path in either case.
    static fs::path realPath(const fs::path& path) {
        std::error_code ec;
        const fs::path real = fs::weakly_canonical(fs::absolute(path, ec), ec);
        return ec ? path.lexically_normal() : real;
    }

    void read(const fs::path& file, const std::string& name, const std::string& text,
              const Parameters& parameters, std::vector<Command>& commands) {
        // Marks the file as being read until its last line is done; include() looks here for loops
        // and for the depth.
        open_.push_back(realPath(file));
        try {
            parseLines(
                text, name, parameters,
                [&](const std::string& included, int line, const Parameters& given,
                    std::vector<Command>& into) {
                    // The file's own parameters hold in what it includes, unless the line gives others.
                    Parameters inForce = given;
                    // insert leaves existing keys alone, so the line's own values win: with
                    // SPEED=20 in force, an include giving SPEED=25 reads that file with 25.
                    inForce.insert(parameters.begin(), parameters.end());
                    include(file, included, line, inForce, into);
                },
                commands);
        } catch (ScriptError& e) {
            // The innermost file gets here first and puts its path in; the files around it find
            // the place taken and leave it.
            if (e.file.empty()) e.file = file;
            throw;
        }
        // Skipped when an error is thrown, which does no harm as the whole loading ends with it.
        open_.pop_back();
    }

    void include(const fs::path& from, const std::string& included, int line, const Parameters& parameters,
                 std::vector<Command>& commands) {
        const auto fail = [&](const std::string& message) { throw ScriptError(line, message, from); };
        const fs::path relative(included);
        if (relative.has_root_path())
            fail("include wants a path relative to this file, not " + shown(included));
        // A tree that includes itself over and over would load for ever: a signal stops it.
        if (machine::closeRequested()) fail("loading stopped: the program was asked to end");
        // Taken from the including file's folder, not from the top script's or the current
        // directory.
        const fs::path file = from.parent_path() / relative;
        const fs::path real = realPath(file);
        // Tested on the resolved path, so ".." is fine as long as it stays under the root, while a
        // link that leads outside is refused.
        if (!inside(real, root_))
            fail("include " + shown(included) + " leaves the script's folder and its subfolders");
        // Only files still being read are in the list, so a file may be included twice, one after
        // the other.
        if (std::find(open_.begin(), open_.end(), real) != open_.end())
            fail("include " + shown(included) + " is a loop: that file is being read already");
        // The top script is in the count, so a chain is at most 64 files long.
        if (open_.size() >= deepestInclude)
            fail("include " + shown(included) + " goes deeper than " + std::to_string(deepestInclude) +
                 " files of includes");
        const std::string text = fileText(real, shown(included), line, from);
        // The commands carry the path from the top script's folder with forward slashes, such as
        // shared/cq.txt, while errors get the full path.
        read(real, real.lexically_relative(root_).generic_string(), text, parameters, commands);
    }

    fs::path top_;
    fs::path root_;               // the top script's folder, symbolic links resolved
    std::vector<fs::path> open_;  // the files being read, the top script first
};

}  // namespace

std::optional<std::string> withNames(const std::string& text, const ScriptNames& names, std::string& error) {
    struct Name {
        std::string placeholder;
        // A reference is enough, since the list does not outlive the names it points to.
        const std::string& value;
        const char* missing;
    };
    const Name list[] = {{"{DX}", names.dxCall, "{DX}: nobody is on the frequency"},
                         {"{OP}", names.operatorCall, "{OP}: no call sign has been given yet"}};
    std::string result = text;
    for (const Name& name : list) {
        // The search goes on behind the inserted value, so a value that held its own placeholder
        // could not make the loop endless.
        for (std::size_t at = result.find(name.placeholder); at != std::string::npos;
             at = result.find(name.placeholder, at + name.value.size())) {
            // A missing name matters only where its placeholder stands: a text without {OP} needs
            // no call sign.
            if (name.value.empty()) {
                error = name.missing;
                return std::nullopt;
            }
            result.replace(at, name.placeholder.size(), name.value);
        }
    }
    return result;
}

std::vector<ScriptKey> typedKeys(const std::string& text) {
    std::vector<ScriptKey> keys;
    // "CQ\n" becomes the keys C, Q and ENTER.
    for (char ch : text) keys.push_back(characterKey(ch == '\n' ? '\r' : ch));
    return keys;
}

// A bare text has no folder to which an include could be relative, so the callback given here
// refuses it.
std::vector<Command> parseScript(const std::string& text) {
    std::vector<Command> commands;
    parseLines(
        text, "", {},
        [](const std::string&, int line, const Parameters&, std::vector<Command>&) {
            throw ScriptError(line, "include needs a script read from a file");
        },
        commands);
    return commands;
}

std::vector<Command> loadScript(const std::filesystem::path& file) {
    std::vector<Command> commands;
    ScriptFiles(file).readTop(commands);
    return commands;
}

}  // namespace app
