// The contact in English CW abbreviations: report, the operator's reply, name, rig and
// antenna, the operator's questions one over at a time, and the closing.
#pragma once

#include <optional>
#include <string>

struct CoreState;

// Runs the whole contact after the pause of startContact; ends in finishContact or
// abandonContact.
void englishExchange(CoreState& s);

// The greeting before the report, by the Japanese hour at start-up.
std::string englishGreeting(int startHourJst);
// The last words of the station, by the clock's seconds.
std::string englishClosing(int seconds);
// The station's answer to a keyword of the operator's over; none for "QSOEND" and for a
// keyword it has no answer to, both of which lead to the closing.
std::optional<std::string> englishAnswer(const CoreState& s, const std::string& keyword);
