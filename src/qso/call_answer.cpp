/*
 * Picks the reply to an over by ordered tests, then words it; the caller keeps the count of QRZ?
 * replies that ends the asking.
 */
#include "qso/call_answer.h"

#include "platform/text.h"

CallAnswer answerToCall(const std::string& over, const OverCalls& calls, const CallContext& context) {
    const bool calledRight =
        calls.calledCall == context.dxCall && calls.callerCall == platform::upperCase(context.operatorCall);
    if (calledRight) return context.workedBefore ? CallAnswer::workedBefore : CallAnswer::startContact;
    if (over.starts_with("CQ")) return CallAnswer::busy;
    // DE counts anywhere, even inside a word. Counts 0, 1 and 2 ask again; at 3 this test fails
    // and the next gives up, with or without DE.
    if (over.find("DE") != std::string::npos && context.qrzCount < maxQrzReplies) return CallAnswer::askAgain;
    if (context.qrzCount >= maxQrzReplies) return CallAnswer::giveUp;
    return CallAnswer::silence;
}

std::string callAnswerText(CallAnswer answer, const std::string& dxCall) {
    switch (answer) {
    case CallAnswer::workedBefore: return " WKD B4 73 ";
    case CallAnswer::busy: return " QRL ";
    case CallAnswer::askAgain: return "      QRZ? DE " + dxCall + " !";
    case CallAnswer::giveUp: return "     SRI CNT COPY 73 DE " + dxCall + " !";
    case CallAnswer::startContact:
    case CallAnswer::silence: break;
    }
    return "";
}
