// The scripted session: feeds a script's input to the machine at its times on the clock,
// checks its conditions at step boundaries and keeps the transcript of what happened.
#pragma once

#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "app/script.h"
#include "app/transcript.h"
#include "platform/machine/machine.h"

namespace app {

class ScriptSession : public machine::InputSource, public machine::TraceListener {
public:
    // endAtScriptEnd: close the game when the script has run out (a scripted run); without
    // it the session only keeps the transcript (an interactive run).
    // `names` tells what {DX} and {OP} stand for at the moment a line runs.
    ScriptSession(std::vector<Command> commands, Transcript& transcript, bool endAtScriptEnd,
                  std::function<ScriptNames()> names);

    double nextEventTime() override;
    void deliverUntil(double t) override;
    void atStepBoundary() override;
    void sent(int pitchHz, const std::string& utf8Text) override;
    void decoded(const std::string& utf8Text) override;
    void operatorTurn() override;
    void band(const std::string& utf8Text) override;
    void said(const std::string& utf8Text) override;

    // The game has ended: reports the checks it never reached and writes the screen.
    void programEnded();
    // The game stopped on an error.
    void programFailed(const std::string& message);
    bool failed() const { return failed_; }

private:
    // Runs the current command as far as time t allows; true when it is done.
    bool runCurrent(double t);
    void advance(double t);
    // Names the line: its number, with its file when an include brought it.
    void fail(const Command& c, const std::string& message);
    void endSession();
    bool screenHolds(const std::string& text) const;
    // The first text since the last `until sent` that matches the current line's pattern,
    // from the text `from` on.
    std::vector<std::string>::const_iterator textMatching(std::size_t from = 0) const;
    Command currentCommand() const;

    // Puts the names into the current line's text; false (the run failed) when one is missing.
    bool resolveText(const Command& c);
    bool startMorse(const Command& c, double t);
    // One key change of a morse line: the straight key, or a paddle in the keyer's modes.
    void keyEdge(const KeySegment& segment, double at);

    std::vector<Command> commands_;
    Transcript& transcript_;
    bool endAtScriptEnd_;
    std::function<ScriptNames()> names_;
    std::string text_;  // the current line's text with the names put in
    std::size_t pc_ = 0;
    bool started_ = false;  // the current command has begun
    bool pressed_ = false;  // a press command's key has gone down
    double deadline_ = 0;   // end of a wait, a held key or a timeout
    std::size_t edge_ = 0;  // next key change of a morse line
    std::vector<KeySegment> keying_;
    bool paddles_ = false;  // the morse line keys paddles through the keyer
    std::vector<double> edgeTimes_;
    bool operatorTurnSeen_ = false;  // since the current line started
    double nextScreenCheck_ = 0;
    std::string sentSince_;  // what the stations sent since the last `until sent`
    // The same, text by text, for the lines matching a pattern.
    std::vector<std::string> textsSince_;
    std::size_t textsChecked_ = 0;  // of those, how many the current `until` has tried
    std::regex pattern_;            // the current line's text as a pattern, when it is matching
    std::string saidSince_;         // the read-outs since the last `until said`, each ended by a newline
    bool ended_ = false;
    bool failed_ = false;
    // When the session asked the game to close; a game still busy closing (a save waiting
    // for a key at a disk error) is asked once more later, as a user would close again.
    double closeRequestedAt_ = -1;
    bool closeRepeated_ = false;
};

}  // namespace app
