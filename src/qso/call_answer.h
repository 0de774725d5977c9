// How the station on the frequency answers an over that calls it: the first rule that
// applies decides.
#pragma once

#include <string>

#include "qso/calls.h"

enum class CallAnswer {
    startContact,  // called right with the operator's own call
    workedBefore,  // called right, but already worked to the end
    busy,          // the operator calls CQ on the station's frequency
    askAgain,      // "QRZ?": the over held DE, and fewer than three were asked
    giveUp,        // three QRZ? asked already
    silence,       // nothing in the over is meant for the station
};

inline constexpr int maxQrzReplies = 3;

struct CallContext {
    std::string dxCall;
    std::string operatorCall;  // compared in capitals, however it was typed
    bool workedBefore = false;
    int qrzCount = 0;
};

// `over` is the over as extractCalls left it (capitals, one blank appended).
CallAnswer answerToCall(const std::string& over, const OverCalls& calls, const CallContext& context);

// What the station sends for an answer; "" for the start of a contact and for silence.
std::string callAnswerText(CallAnswer answer, const std::string& dxCall);
