// What the English and the wabun contact share: one course through the contact, run on the
// texts and rules of each language, waiting for the operator's over with the repeat and
// give-up rules, and the call signs as every station text names them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "state/over_keyword.h"

struct CoreState;

// The texts and rules of one language's contact. Each text is one sendMorse call, made when
// it is sent from what the station has drawn by then; runExchange keeps the draws and their
// order between the texts, which every scripted session replays.
struct ExchangeLanguage {
    using Text = std::string (*)(const CoreState& s);

    // The first over: the calls, then (the report drawn) the greeting with the report, then
    // the hand-over. giveUpAfterReport follows the third silent over after it.
    Text reportCalls;
    Text reportText;
    Text reportHandOver;
    std::vector<std::string> (*giveUpAfterReport)(const CoreState& s);

    // The second over: the calls (the name drawn, and the town when drawsTown), then (the
    // antenna drawn) the name, then (the rig drawn) the rig and antenna, then the hand-over.
    bool drawsTown;
    Text informationCalls;
    Text nameText;
    Text rigText;
    Text informationHandOver;
    // When the operator's reply to the report gave none, reportRequest goes before the
    // hand-over; a language whose stations never ask leaves both empty.
    bool (*replyGaveReport)(const std::string& reply);
    const char* reportRequest;

    // The answers, one over each: the operator's over read into overKeyword by parseKeyword,
    // answered; no answer leads to the closing. giveUp follows the third silent over, and
    // location is what an answer to QTH? or QTH BK gave as the station's QTH.
    Text giveUp;
    void (*parseKeyword)(CoreState& s);
    std::optional<std::string> (*answer)(const CoreState& s, OverKeyword keyword);
    Text location;

    // The closing: the calls, then the last words by the clock's seconds.
    Text closingCalls;
    std::string (*closing)(int seconds);
};

// Runs the whole contact after the pause of startContact; ends in finishContact or
// abandonContact.
void runExchange(CoreState& s, const ExchangeLanguage& language);

// callerCall + " DE " + calledCall.
std::string callsDe(const CoreState& s);
// The station's request to repeat after a silent over, the same in both languages.
std::string repeatRequest(const CoreState& s);

// Reads the operator's next over. After each of the first two silent overs (ended by the
// silence limit, whatever they hold) the station sends `repeat` and reads again; after the
// third it sends the `giveUp` texts and abandons the contact. True when an over came.
bool awaitOver(CoreState& s, const std::string& repeat, const std::vector<std::string>& giveUp);
