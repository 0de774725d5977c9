// The contact in Japanese Morse: the same course as the English one, with kana texts framed
// by ホレ ("@") and ラタ ("*"), the station's town instead of its country, and no request
// for a report.
#pragma once

#include <optional>
#include <string>

#include "qso/exchange.h"
#include "state/over_keyword.h"

struct CoreState;

// The texts and rules runExchange takes for a wabun contact.
extern const ExchangeLanguage wabunContact;

std::string wabunGreeting(int startHourJst);
std::string wabunClosing(int seconds);
// None for "QSOEND" and for keywords without a kana answer; both lead to the closing.
std::optional<std::string> wabunAnswer(const CoreState& s, OverKeyword keyword);
