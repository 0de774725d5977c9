// The two call signs of an over: the station called (its first word) and the call the
// operator signs (the word after " DE ").
#pragma once

#include <cstddef>
#include <string>

struct CoreState;

struct OverCalls {
    std::string calledCall;  // "?" when the first word cannot be a station's call
    std::string callerCall;  // "?" when the signed word cannot be a call
};

// The shortest and the longest call an operator may sign: a four-character call such as W1AW
// and a portable one such as JH1XYZ/1 can both work a station.
inline constexpr std::size_t shortestSignedCall = 4;
inline constexpr std::size_t longestSignedCall = 8;

// Appends one blank to the over and puts it in capitals, in place, then reads both calls from
// it. Without " DE " the signed call is looked for in the word running from the fourth
// character.
OverCalls extractCalls(std::string& over);

// The calls of the operator's latest over: its leading blanks go, extractCalls reads it, and
// calledCall and callerCall keep what it found.
OverCalls takeCalls(CoreState& s);
