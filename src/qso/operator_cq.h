// The operator's own CQ on an empty frequency and the pile-up of short report contacts it
// brings: one caller at a time, until the draw finds nobody or the operator stays silent.
#pragma once

#include <string>

#include "qso/calls.h"

struct CoreState;

// The key went down (or F3) with nobody on the frequency.
void operatorCq(CoreState& s);

// A proper CQ holds CQ, DE and the operator's own call, anywhere and in any order.
bool isOperatorCq(const std::string& over, const std::string& operatorCall);

// What the operator's answer to a caller's call does.
enum class PickUp {
    contact,   // the caller's call came back
    notForMe,  // somebody else was called, but the operator signed right
    sayAgain,  // anything else, silence included
};
PickUp pickUpAnswer(const OverCalls& calls, const std::string& dxCall, const std::string& operatorCall);

// A report holds a 5, a 4 or an 8 (599, 5NN, 489, ...).
bool holdsReport(const std::string& over);

// The caller's call, with the operator's call first when the seconds digit is above 5.
std::string callerCallText(int secondsDigit, const std::string& operatorCall, const std::string& dxCall);
// A lively caller sends its call alone, once or (for a random number from 0.5) twice.
std::string livelyCallerText(const std::string& dxCall, double random);
// The caller's last words: with SK when the seconds digit is above 6.
std::string callerClosing(int secondsDigit);
