// State of the QSO engine, part of CoreState: the station on the frequency and the contact in
// progress with it.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "state/over_keyword.h"
#include "state/station.h"

// A text sent in a contact, by a station or the operator (logbook/contact_texts.h).
struct SentText {
    bool byOperator = false;
    int pitchHz = 0;   // [Hz] of a station; 0 for the operator
    std::string text;  // the sender's form ("!" AR, "&" KN ...) or the decoded over
};

struct QsoState {
    Station station;  // shared with the band and the spine
    int dxTone = 0;   // [Hz] 900 + the code of the last character of dxCall
    // [Hz] a caller of the pile-up, or the station that answers the DX station's CQ instead of
    // the operator: 950 + 10 for each unit of the clock's seconds digit when it came.
    int callerTone = 0;
    std::string secondCall;  // the station working the DX station while the operator listens
    int secondCountry = 0;   // its country-list record
    // The station called and the call signed, as read from the operator's over; "?" when not
    // plausible. Every station text that names the two stations uses these.
    std::string calledCall;
    std::string callerCall;
    // The station's profile, drawn once per contact.
    std::string dxReport;
    std::string dxName;
    std::string dxRig;
    std::string dxAntenna;
    std::string dxQth;
    int qrzCount = 0;                             // "QRZ?" replies in the current calling attempt, 0..3
    int noAnswerCount = 0;                        // repeats after silent overs in the current wait, 0..2
    OverKeyword overKeyword = OverKeyword::none;  // what the operator's latest over asked for
    bool contactStatusShown = false;              // the status row names the station in contact
    // What was sent both ways in the contact in progress (or, while nobody is in one, the
    // latest transmission heard) and in the last contact (logbook/contact_texts.h).
    std::vector<SentText> contactTexts;
    std::vector<SentText> lastContactTexts;
    std::size_t contactTextsAtStart = 0;
    bool contactTextsOpen = false;
    // The lively stations' operators met in this run, by call (band/operators.h).
    std::map<std::string, StationOperator> stationOperators;
};
