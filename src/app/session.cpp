/*
 * Runs a parsed script against the machine, one command at a time, and writes what happens to the
 * transcript. The clock and the step boundaries both lead into advance, which calls runCurrent
 * until a command has to wait; nextEventTime tells when such a wait next needs attention.
 * Meanwhile the trace callbacks gather what was sent and said, and the until and expect commands
 * search those stores. A failed expect is recorded and the script goes on, while a timed-out
 * until, a bad text or the end of a scripted run goes through endSession, which asks the game to
 * close.
 */
#include "app/session.h"

#include <algorithm>
#include <iostream>
#include <limits>
#include <sstream>

#include "platform/virtual/screenshot.h"

namespace app {
namespace {

// Infinity compares later than every clock time, so a session with nothing left to do never has an
// event due.
constexpr double never = std::numeric_limits<double>::infinity();
// How long a closing game may stay busy before it is asked to close again.
constexpr double closeGraceSeconds = 60;
// The text grid is searched at most this often while an `until screen` waits.
constexpr double screenCheckSeconds = 0.010;

// An extended key goes down and up within the call, but a straight key is left down: runCurrent
// releases it once the hold time is over.
void press(const ScriptKey& key) {
    switch (key.kind) {
    case ScriptKey::Kind::character: machine::pressCharacter(key.character); break;
    case ScriptKey::Kind::extended:
        machine::pressExtended(key.scan);
        machine::releaseExtended(key.scan);
        break;
    case ScriptKey::Kind::straightKey: machine::pressExtended(key.scan); break;
    }
}

// Lines that check nothing and give no input, so programEnded doesn't count them as missed when
// the game ends first.
bool waitsOnly(Op op) { return op == Op::wait || op == Op::end; }

// A stream drops trailing zeros, so a timeout of 120 reads "120 s" where std::to_string would give
// "120.000000".
std::string timedOut(double seconds) {
    std::ostringstream text;
    text << "timed out after " << seconds << " s: ";
    return text.str();
}

// Half-width katakana take one byte, as ASCII does; every other character past ASCII takes two.
bool isDoubleByte(char32_t code) { return code >= 0x80 && !(code >= 0xFF61 && code <= 0xFF9F); }

// The code point of the UTF-8 character at i, and i moved past it.
char32_t nextCodePoint(const std::string& utf8, std::size_t& i) {
    // char may be signed, and a lead byte such as 0xE3 would then be negative and pass for ASCII
    // in the comparisons below.
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(utf8[k]); };
    const unsigned char lead = byte(i);
    const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    // The mask keeps the lead byte's payload bits: 0x1F, 0x0F or 0x07 for lengths 2, 3 and 4. EF
    // BD B1 has length 3 and gives 0xF, then 0x3FD, then 0xFF71, a half-width katakana.
    char32_t code = length == 1 ? lead : lead & (0x3F >> (length - 1));
    // The size check keeps a sequence cut off at the end of the string from being read past it. i
    // may still end up beyond the size, which ends the caller's loop.
    for (int k = 1; k < length && i + k < utf8.size(); ++k) code = (code << 6) | (byte(i + k) & 0x3F);
    i += length;
    return code;
}

// Why the text grid outside the rows left out is not all single-byte characters, or "".
std::string wideCharacterOnScreen(const std::vector<int>& exceptRows) {
    // Rows count from 1, in the grid as in exceptRows. The first wide character found ends the
    // search, so one message names one row.
    for (int row = 1; row <= machine::textRows; ++row) {
        if (std::find(exceptRows.begin(), exceptRows.end(), row) != exceptRows.end()) continue;
        const std::string text = machine::textRowUtf8(row);
        for (std::size_t i = 0; i < text.size();) {
            const std::size_t start = i;
            if (isDoubleByte(nextCodePoint(text, i)))
                return "row " + std::to_string(row) + " holds the double-byte character " +
                       quoted(text.substr(start, i - start)) + ": " + quoted(text);
        }
    }
    return "";
}

}  // namespace

// ended_ must look at the member commands_, since the parameter has been moved from by then; this
// works because commands_ is declared before ended_ in the class. An interactive run without
// commands counts as ended from the start.
ScriptSession::ScriptSession(std::vector<Command> commands, Transcript& transcript, bool endAtScriptEnd,
                             std::function<ScriptNames()> names)
    : commands_(std::move(commands)), transcript_(transcript), endAtScriptEnd_(endAtScriptEnd),
      names_(std::move(names)), ended_(!endAtScriptEnd && commands_.empty()) {}

double ScriptSession::nextEventTime() {
    // After the close request the only event left is the second request, and once that is made
    // there is none.
    if (closeRequestedAt_ >= 0) return closeRepeated_ ? never : closeRequestedAt_ + closeGraceSeconds;
    if (ended_ || pc_ >= commands_.size()) return never;
    // Time 0 has always passed, so a command not yet begun is due at once. The same goes for the
    // default below, whose commands finish in a single call.
    if (!started_) return 0;
    const Command& c = commands_[pc_];
    switch (c.op) {
    case Op::wait:
    case Op::press:
    case Op::untilSent:
    case Op::untilSaid:
    case Op::untilScreen:
    case Op::untilQuiet: return deadline_;
    // The next key change while there is one, then the end of the last segment, so that a closing
    // gap is waited out too.
    case Op::morse: return edge_ < edgeTimes_.size() ? edgeTimes_[edge_] : deadline_;
    default: return 0;
    }
}

void ScriptSession::operatorTurn() { operatorTurnSeen_ = true; }

void ScriptSession::deliverUntil(double t) { advance(t); }

void ScriptSession::atStepBoundary() { advance(machine::now()); }

// Each text is kept twice: joined without a separator, so that a plain search can find words
// spread over several texts, and singly, because a pattern must match one whole text. Whatever
// empties one store must bring the other in line.
void ScriptSession::sent(int pitchHz, const std::string& utf8Text) {
    sentSince_ += utf8Text;
    textsSince_.push_back(utf8Text);
    transcript_.event(machine::now(), "SEND " + std::to_string(pitchHz) + "Hz " + quoted(utf8Text));
}

void ScriptSession::band(const std::string& utf8Text) {
    transcript_.event(machine::now(), "BAND " + utf8Text);
}

void ScriptSession::said(const std::string& utf8Text) {
    // The newline marks where one read-out ends; `until said` cuts the store there.
    saidSince_ += utf8Text + '\n';
    transcript_.event(machine::now(), "SAY " + quoted(utf8Text));
}

void ScriptSession::decoded(const std::string& utf8Text) {
    transcript_.event(machine::now(), "DECODE " + quoted(utf8Text));
}

// Commands that finish at once all run in the same call, at the same t. started_ must be cleared
// with each step of pc_, or the next command would skip its set-up and use the last one's text and
// deadline.
void ScriptSession::advance(double t) {
    if (closeRequestedAt_ >= 0 && !closeRepeated_ && t >= closeRequestedAt_ + closeGraceSeconds) {
        closeRepeated_ = true;
        machine::requestClose();
    }
    while (!ended_ && pc_ < commands_.size()) {
        if (!runCurrent(t)) return;
        ++pc_;
        started_ = false;
    }
    if (!ended_ && endAtScriptEnd_) endSession();
}

bool ScriptSession::runCurrent(double t) {
    const Command& c = commands_[pc_];
    // Set-up happens once per command, at the time it is first reached. Names are put in here, so
    // a waiting line keeps looking for the same text even if the station on the frequency changes.
    if (!started_) {
        started_ = true;
        edge_ = 0;
        nextScreenCheck_ = t;
        // Only a turn that comes after this line has begun counts for `until quiet`; an earlier
        // one is forgotten.
        operatorTurnSeen_ = false;
        textsChecked_ = 0;
        if (!resolveText(c)) return false;
        switch (c.op) {
        case Op::wait:
        case Op::untilSent:
        case Op::untilSaid:
        case Op::untilScreen:
        case Op::untilQuiet: deadline_ = t + c.seconds; break;
        case Op::press: pressed_ = false; break;
        case Op::morse:
            if (!startMorse(c, t)) return false;
            break;
        default: deadline_ = t; break;
        }
    }
    switch (c.op) {
    case Op::wait: return t >= deadline_;
    case Op::press:
        if (!pressed_) {
            // A user's next press comes after the game took the last one: pressed while its
            // event still waits, the two would be one.
            if (machine::keyEventPending(c.key.scan)) return false;
            // The hold is counted from the actual press, not from the start of the line, so time
            // spent waiting for the game to take the last key doesn't shorten it. Other keys get t
            // itself and are done at once.
            deadline_ = c.key.kind == ScriptKey::Kind::straightKey ? t + straightKeyHoldSeconds : t;
            press(c.key);
            transcript_.event(t, "KEY " + c.key.name);
            pressed_ = true;
        }
        if (t < deadline_) return false;
        if (c.key.kind == ScriptKey::Kind::straightKey) machine::releaseExtended(c.key.scan);
        return true;
    case Op::type:
        for (const ScriptKey& key : typedKeys(text_)) {
            press(key);
            transcript_.event(t, "KEY " + key.name);
        }
        return true;
    case Op::keyDown:
    case Op::keyUp: machine::setKeyLine(machine::KeyLine::script, c.op == Op::keyDown); return true;
    case Op::paddle:
        machine::setPaddle(machine::PaddleSource::script, c.dah ? machine::Paddle::dah : machine::Paddle::dit,
                           c.down, t);
        return true;
    case Op::keyboard:
        // As the window's keyboard passes a key: only a key set to be the Morse key is taken.
        if (machine::passMorseKey(c.usage, c.down, false, t))
            transcript_.event(t, "KEY " + c.text + (c.down ? " down" : " up"));
        else
            fail(c, c.text + " is no Morse key (key-straight, key-dit and key-dah name those)");
        return true;
    case Op::morse:
        // Catches up on all key changes now due, handing each its scheduled time rather than t, so
        // that a late call doesn't stretch the paddle timing.
        for (; edge_ < edgeTimes_.size() && edgeTimes_[edge_] <= t; ++edge_)
            keyEdge(keying_[edge_], edgeTimes_[edge_]);
        if (edge_ < edgeTimes_.size() || t < deadline_) return false;
        machine::setKeyLine(machine::KeyLine::script, false);
        return true;
    case Op::untilSent:
        if (c.matching) {
            // The texts after the one found wait for the next line.
            if (const auto found = textMatching(textsChecked_); found != textsSince_.end()) {
                // With "CQ", "K1AA" and "TEST" stored and a pattern matching "K1AA", only "TEST"
                // stays, and the joined text is rebuilt from it.
                textsSince_.erase(textsSince_.begin(), found + 1);
                sentSince_.clear();
                for (const std::string& text : textsSince_) sentSince_ += text;
                return true;
            }
            // Texts are only added while the line waits, so those already tried need no second
            // match.
            textsChecked_ = textsSince_.size();
        } else if (sentSince_.find(text_) != std::string::npos) {
            // A plain search drops all that was sent so far, also what followed the text found.
            sentSince_.clear();
            textsSince_.clear();
            return true;
        }
        if (t < deadline_) return false;
        fail(c, timedOut(c.seconds) + (c.matching ? "nothing sent matches " : "nothing sent holds ") +
                    app::quoted(text_));
        endSession();
        return false;
    case Op::untilSaid:
        // What was said after the text found waits for the next line.
        if (const std::size_t at = saidSince_.find(text_); at != std::string::npos) {
            std::size_t end = at + text_.size();
            // Cuts through the end of the read-out holding the text. With "one two\nthree\n" and
            // "two", end is 7, the newline is at 7, and erasing 8 characters leaves "three\n". A
            // text that itself ends in a newline needs no further search.
            if (end == 0 || saidSince_[end - 1] != '\n') end = saidSince_.find('\n', end) + 1;
            saidSince_.erase(0, end);
            return true;
        }
        if (t < deadline_) return false;
        fail(c, timedOut(c.seconds) + "nothing said holds " + app::quoted(text_));
        endSession();
        return false;
    case Op::untilScreen:
        // Reading the whole grid at every step boundary would be costly, hence the interval; at
        // the deadline it is read regardless, so a text that has just appeared still counts.
        if (t >= nextScreenCheck_ || t >= deadline_) {
            if (screenHolds(text_)) return true;
            nextScreenCheck_ = t + screenCheckSeconds;
        }
        if (t < deadline_) return false;
        fail(c, timedOut(c.seconds) + "the screen does not show " + app::quoted(text_));
        endSession();
        return false;
    case Op::untilQuiet:
        if (operatorTurnSeen_) return true;
        if (t < deadline_) return false;
        fail(c, timedOut(c.seconds) + "the game never came to wait for the operator's keying");
        endSession();
        return false;
    case Op::expectScreen:
        if (!screenHolds(text_)) fail(c, "the screen does not show " + app::quoted(text_));
        return true;
    case Op::expectNotScreen:
        if (screenHolds(text_)) fail(c, "the screen shows " + app::quoted(text_));
        return true;
    case Op::expectSent:
        if (c.matching) {
            if (textMatching() == textsSince_.end()) fail(c, "nothing sent matches " + app::quoted(text_));
        } else if (sentSince_.find(text_) == std::string::npos) {
            fail(c, "nothing sent holds " + app::quoted(text_));
        }
        return true;
    case Op::expectNotSent:
        if (c.matching) {
            if (const auto found = textMatching(); found != textsSince_.end())
                fail(c, "the stations sent " + app::quoted(*found) + ", which matches " + app::quoted(text_));
        } else if (sentSince_.find(text_) != std::string::npos) {
            fail(c, "the stations sent " + app::quoted(text_));
        }
        return true;
    case Op::expectSaid:
        if (saidSince_.find(text_) == std::string::npos) fail(c, "nothing said holds " + app::quoted(text_));
        return true;
    case Op::expectNotSaid:
        if (saidSince_.find(text_) != std::string::npos) fail(c, "the read-outs said " + app::quoted(text_));
        return true;
    case Op::expectNarrow:
        if (const std::string wide = wideCharacterOnScreen(c.exceptRows); !wide.empty()) fail(c, wide);
        return true;
    case Op::screenshot:
        if (const std::string error = machine::writeScreenshot(c.text); !error.empty())
            fail(c, "screenshot " + c.text + ": " + error);
        return true;
    // Returning false leaves pc_ on this line; ended_ then keeps advance from running anything
    // after it.
    case Op::end: endSession(); return false;
    }
    return true;
}

bool ScriptSession::resolveText(const Command& c) {
    text_.clear();
    // A file name and a key name are taken as written, so braces in them are not replaced.
    if (c.op == Op::screenshot || c.op == Op::keyboard || c.text.empty()) {
        text_ = c.text;
        return true;
    }
    std::string error;
    // Without a names function both names are empty, and a text that needs one fails here instead
    // of being searched for with a gap in it.
    const std::optional<std::string> text = withNames(c.text, names_ ? names_() : ScriptNames{}, error);
    if (!text) {
        fail(c, error);
        endSession();
        return false;
    }
    text_ = *text;
    if (c.matching) {
        try {
            // Compiled once per line, after the names are in; textMatching relies on this for each
            // matching command.
            pattern_ = std::regex(text_);
        } catch (const std::regex_error& e) {
            fail(c, "no regular expression: " + app::quoted(text_) + ": " + e.what());
            endSession();
            return false;
        }
    }
    return true;
}

bool ScriptSession::startMorse(const Command& c, double t) {
    std::string error;
    const auto codes = morseCodes(text_, error);
    if (!codes) {
        fail(c, error);
        endSession();
        return false;
    }
    // The keyer's mode is read once, so the whole line is keyed one way. With paddles the speed
    // comes from the keyer's settings, and only the word gap from the line's own style.
    paddles_ = machine::keyerSettings().mode != machine::KeyMode::straight;
    keying_ = paddles_ ? paddleSchedule(*codes, machine::keyerSettings().wpm, c.style.wordGapDots)
                       : keyingSchedule(*codes, c.style);
    edgeTimes_.clear();
    // Each segment starts where the one before ends: lengths of 0.1, 0.1 and 0.3 s from t = 5 give
    // changes at 5.0, 5.1 and 5.2 and a deadline of 5.5.
    double at = t;
    for (const KeySegment& segment : keying_) {
        edgeTimes_.push_back(at);
        at += segment.seconds;
    }
    deadline_ = at;
    return true;
}

void ScriptSession::keyEdge(const KeySegment& segment, double at) {
    if (paddles_)
        machine::setPaddle(machine::PaddleSource::script,
                           segment.dah ? machine::Paddle::dah : machine::Paddle::dit, segment.down, at);
    else
        machine::setKeyLine(machine::KeyLine::script, segment.down);
}

// Only records the failure; a caller that wants the run to stop must call endSession as well. A
// line from an included file shows as "file:12", one of the top script as "12".
void ScriptSession::fail(const Command& c, const std::string& message) {
    failed_ = true;
    const std::string line = std::to_string(c.line);
    transcript_.event(machine::now(),
                      "FAIL " + (c.file.empty() ? line : c.file + ":" + line) + " " + message);
    std::cerr << "velk: FAIL at line " << line << (c.file.empty() ? "" : " of " + c.file) << ": " << message
              << '\n';
}

void ScriptSession::endSession() {
    ended_ = true;
    // Any time from 0 on means that closing was requested, and starts the grace period after which
    // advance asks once more.
    closeRequestedAt_ = machine::now();
    machine::requestClose();
}

bool ScriptSession::screenHolds(const std::string& text) const {
    // Each row is searched by itself, so a text that runs on from one row to the next is not
    // found.
    for (int row = 1; row <= machine::textRows; ++row)
        if (machine::textRowUtf8(row).find(text) != std::string::npos) return true;
    return false;
}

// `from` must not exceed the number of stored texts. textsChecked_ keeps to this: it is set to the
// size at most, and goes back to 0 when the next line starts after an erase.
std::vector<std::string>::const_iterator ScriptSession::textMatching(std::size_t from) const {
    return std::find_if(textsSince_.begin() + static_cast<std::ptrdiff_t>(from), textsSince_.end(),
                        [this](const std::string& text) { return std::regex_match(text, pattern_); });
}

Command ScriptSession::currentCommand() const { return pc_ < commands_.size() ? commands_[pc_] : Command{}; }

void ScriptSession::programEnded() {
    if (!ended_ && endAtScriptEnd_) {
        // Starts at the current line, which may have begun but isn't done. One report is enough,
        // as everything after the first missed line was missed too.
        for (std::size_t i = pc_; i < commands_.size(); ++i) {
            if (waitsOnly(commands_[i].op)) continue;
            fail(commands_[i], "the game ended before this line");
            break;
        }
    }
    ended_ = true;
    transcript_.screen(machine::now());
}

void ScriptSession::programFailed(const std::string& message) {
    fail(currentCommand(), "the game stopped: " + message);
    // Set so that a later programEnded doesn't also report the lines not reached.
    ended_ = true;
    transcript_.screen(machine::now());
}

}  // namespace app
