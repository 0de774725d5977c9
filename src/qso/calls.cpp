/*
 * Cuts the called and the signed call out of an over by position and length alone, then keeps them
 * in the state; a word of unfit length becomes "?".
 */
#include "qso/calls.h"

#include "platform/text.h"
#include "state/core_state.h"
#include "state/country_list.h"

namespace {

std::string callOrQuery(const std::string& word, std::size_t shortest, std::size_t longest) {
    return word.size() >= shortest && word.size() <= longest ? word : "?";
}

}  // namespace

OverCalls extractCalls(std::string& over) {
    over = platform::upperCase(over + " ");
    OverCalls calls;
    // The called station is one the band made: no call shorter or longer than those is it.
    calls.calledCall = callOrQuery(over.substr(0, over.find(' ')), shortestBuiltCall, longestBuiltCall);

    const std::size_t de = over.find(" DE ");
    // In "W1AW DE JH1XYZ" the match is at 4, so the signed call runs from 8 to the blank at 14,
    // which is the appended one.
    const std::size_t signedFrom = de == std::string::npos ? 3 : de + 4;
    const std::size_t signedEnd = over.find(' ', signedFrom);
    calls.callerCall = signedEnd == std::string::npos
                           ? "?"
                           : callOrQuery(over.substr(signedFrom, signedEnd - signedFrom), shortestSignedCall,
                                         longestSignedCall);
    return calls;
}

OverCalls takeCalls(CoreState& s) {
    // An over of blanks alone is emptied, since erase then gets npos as its count.
    s.operatorText.erase(0, s.operatorText.find_first_not_of(' '));
    const OverCalls calls = extractCalls(s.operatorText);
    s.calledCall = calls.calledCall;
    s.callerCall = calls.callerCall;
    return calls;
}
