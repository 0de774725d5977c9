// The contact in Japanese Morse: the same course as the English one, with kana texts framed
// by ホレ ("@") and ラタ ("*"), the station's town instead of its country, and no request
// for a report.
#pragma once

#include <optional>
#include <string>

#include "state/over_keyword.h"

struct CoreState;

// Runs the whole contact after the pause of startContact; ends in finishContact or
// abandonContact.
void wabunExchange(CoreState& s);

std::string wabunGreeting(int startHourJst);
std::string wabunClosing(int seconds);
// None for "QSOEND" and for keywords without a kana answer; both lead to the closing.
std::optional<std::string> wabunAnswer(const CoreState& s, OverKeyword keyword);
