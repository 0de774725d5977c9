// What the English and the wabun contact share: waiting for the operator's over with the
// repeat and give-up rules, and the call signs as every station text names them.
#pragma once

#include <initializer_list>
#include <string>

struct CoreState;

// callerCall + " DE " + calledCall.
std::string callsDe(const CoreState& s);
// The station's request to repeat after a silent over, the same in both languages.
std::string repeatRequest(const CoreState& s);

// Reads the operator's next over. After each of the first two silent overs (ended by the
// silence limit, whatever they hold) the station sends `repeat` and reads again; after the
// third it sends the `giveUp` texts and abandons the contact. True when an over came.
bool awaitOver(CoreState& s, const std::string& repeat, std::initializer_list<std::string> giveUp);
