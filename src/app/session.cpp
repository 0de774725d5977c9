#include "app/session.h"

#include <iostream>
#include <limits>
#include <sstream>

#include "platform/virtual/screenshot.h"

namespace app {
namespace {

constexpr double never = std::numeric_limits<double>::infinity();
// How long a closing game may stay busy before it is asked to close again.
constexpr double closeGraceSeconds = 60;
// The text grid is searched at most this often while an `until screen` waits.
constexpr double screenCheckSeconds = 0.010;

void press(const ScriptKey& key) {
    switch (key.kind) {
    case ScriptKey::Kind::character: machine::pressCharacter(key.character); break;
    case ScriptKey::Kind::extended:
        machine::pressExtended(key.scan);
        machine::releaseExtended(key.scan);
        break;
    case ScriptKey::Kind::keypadZero: machine::pressExtended(key.scan); break;
    }
}

bool waitsOnly(Op op) { return op == Op::wait || op == Op::end; }

std::string timedOut(double seconds) {
    std::ostringstream text;
    text << "timed out after " << seconds << " s: ";
    return text.str();
}

}  // namespace

ScriptSession::ScriptSession(std::vector<Command> commands, Transcript& transcript, bool endAtScriptEnd)
    : commands_(std::move(commands)), transcript_(transcript), endAtScriptEnd_(endAtScriptEnd),
      ended_(!endAtScriptEnd && commands_.empty()) {}

double ScriptSession::nextEventTime() {
    if (closeRequestedAt_ >= 0) return closeRepeated_ ? never : closeRequestedAt_ + closeGraceSeconds;
    if (ended_ || pc_ >= commands_.size()) return never;
    if (!started_) return 0;
    const Command& c = commands_[pc_];
    switch (c.op) {
    case Op::wait:
    case Op::press:
    case Op::untilSent:
    case Op::untilScreen: return deadline_;
    case Op::morse: return edge_ < edgeTimes_.size() ? edgeTimes_[edge_] : deadline_;
    default: return 0;
    }
}

void ScriptSession::deliverUntil(double t) { advance(t); }

void ScriptSession::atStepBoundary() { advance(machine::now()); }

void ScriptSession::sent(int pitchHz, const std::string& utf8Text) {
    sentSince_ += utf8Text;
    transcript_.event(machine::now(), "SEND " + std::to_string(pitchHz) + "Hz " + quoted(utf8Text));
}

void ScriptSession::decoded(const std::string& utf8Text) {
    transcript_.event(machine::now(), "DECODE " + quoted(utf8Text));
}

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
    if (!started_) {
        started_ = true;
        edge_ = 0;
        nextScreenCheck_ = t;
        switch (c.op) {
        case Op::wait:
        case Op::untilSent:
        case Op::untilScreen: deadline_ = t + c.seconds; break;
        case Op::press:
            deadline_ = c.keys[0].kind == ScriptKey::Kind::keypadZero ? t + keypadZeroHoldSeconds : t;
            press(c.keys[0]);
            transcript_.event(t, "KEY " + c.keys[0].name);
            break;
        case Op::morse: {
            edgeTimes_.clear();
            double at = t;
            for (const KeySegment& segment : c.keying) {
                edgeTimes_.push_back(at);
                at += segment.seconds;
            }
            deadline_ = at;
            break;
        }
        default: deadline_ = t; break;
        }
    }
    switch (c.op) {
    case Op::wait:
        return t >= deadline_;
    case Op::press:
        if (t < deadline_) return false;
        if (c.keys[0].kind == ScriptKey::Kind::keypadZero) machine::releaseExtended(c.keys[0].scan);
        return true;
    case Op::type:
        for (const ScriptKey& key : c.keys) {
            press(key);
            transcript_.event(t, "KEY " + key.name);
        }
        return true;
    case Op::keyDown:
    case Op::keyUp:
        machine::setKeyLine(machine::KeyLine::script, c.op == Op::keyDown);
        return true;
    case Op::morse:
        for (; edge_ < edgeTimes_.size() && edgeTimes_[edge_] <= t; ++edge_)
            machine::setKeyLine(machine::KeyLine::script, c.keying[edge_].down);
        if (edge_ < edgeTimes_.size() || t < deadline_) return false;
        machine::setKeyLine(machine::KeyLine::script, false);
        return true;
    case Op::untilSent:
        if (sentSince_.find(c.text) != std::string::npos) {
            sentSince_.clear();
            return true;
        }
        if (t < deadline_) return false;
        fail(c.line, timedOut(c.seconds) + "nothing sent holds " + quoted(c.text));
        endSession();
        return false;
    case Op::untilScreen:
        if (t >= nextScreenCheck_ || t >= deadline_) {
            if (screenHolds(c.text)) return true;
            nextScreenCheck_ = t + screenCheckSeconds;
        }
        if (t < deadline_) return false;
        fail(c.line, timedOut(c.seconds) + "the screen does not show " + quoted(c.text));
        endSession();
        return false;
    case Op::expectScreen:
        if (!screenHolds(c.text)) fail(c.line, "the screen does not show " + quoted(c.text));
        return true;
    case Op::expectNotScreen:
        if (screenHolds(c.text)) fail(c.line, "the screen shows " + quoted(c.text));
        return true;
    case Op::expectSent:
        if (sentSince_.find(c.text) == std::string::npos) fail(c.line, "nothing sent holds " + quoted(c.text));
        return true;
    case Op::expectNotSent:
        if (sentSince_.find(c.text) != std::string::npos) fail(c.line, "the stations sent " + quoted(c.text));
        return true;
    case Op::screenshot:
        if (const std::string error = machine::writeScreenshot(c.text); !error.empty())
            fail(c.line, "screenshot " + c.text + ": " + error);
        return true;
    case Op::end:
        endSession();
        return false;
    }
    return true;
}

void ScriptSession::fail(int line, const std::string& message) {
    failed_ = true;
    transcript_.event(machine::now(), "FAIL " + std::to_string(line) + " " + message);
    std::cerr << "velk: FAIL at line " << line << ": " << message << '\n';
}

void ScriptSession::endSession() {
    ended_ = true;
    closeRequestedAt_ = machine::now();
    machine::requestClose();
}

bool ScriptSession::screenHolds(const std::string& text) const {
    for (int row = 1; row <= machine::textRows; ++row)
        if (machine::textRowUtf8(row).find(text) != std::string::npos) return true;
    return false;
}

int ScriptSession::currentLine() const {
    return pc_ < commands_.size() ? commands_[pc_].line : 0;
}

void ScriptSession::programEnded() {
    if (!ended_ && endAtScriptEnd_) {
        for (std::size_t i = pc_; i < commands_.size(); ++i) {
            if (waitsOnly(commands_[i].op)) continue;
            fail(commands_[i].line, "the game ended before this line");
            break;
        }
    }
    ended_ = true;
    transcript_.screen(machine::now());
}

void ScriptSession::programFailed(const std::string& message) {
    fail(currentLine(), "the game stopped: " + message);
    ended_ = true;
    transcript_.screen(machine::now());
}

}  // namespace app
