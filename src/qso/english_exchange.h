// The contact in English CW abbreviations: report, the operator's reply, name, rig and
// antenna, the operator's questions one over at a time, and the closing.
#pragma once

#include <optional>
#include <string>

#include "qso/exchange.h"
#include "state/over_keyword.h"

struct CoreState;

// The texts and rules runExchange takes for an English contact.
extern const ExchangeLanguage englishContact;

// The reply to the station's report gave one: it holds a 9 (as in 599), or a report in cut
// numbers whose N stands for it (5NN, 55N).
bool replyHoldsReport(const std::string& over);

// The greeting before the report, by the Japanese hour at start-up.
std::string englishGreeting(int startHourJst);
// The last words of the station, by the clock's seconds.
std::string englishClosing(int seconds);
// The station's answer to a keyword of the operator's over; none for "QSOEND" and for a
// keyword it has no answer to, both of which lead to the closing.
std::optional<std::string> englishAnswer(const CoreState& s, OverKeyword keyword);
