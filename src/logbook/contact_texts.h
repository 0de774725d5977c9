// What was sent in the last contact, both ways: the stations' texts as they sent them and the
// operator's overs as the decoder read them, kept for the player to check their copy after
// the contact. A contact is what one turn of the operator (an answer to a CQ, the operator's
// own CQ and its pile-up) or one two-station contact holds, with the CQ it answered.
#pragma once

#include <string>
#include <vector>

#include "state/qso_state.h"

struct CoreState;

// Adds a text to the lines: a station's text runs on in the line of its last text until that
// ended an over (AR, KN, SK or a lone K); an over of the operator is a line of its own.
void addSentText(std::vector<SentText>& lines, const SentText& text);

// The sender's signs written as the prosigns they stand for, for showing.
std::string shownSigns(const std::string& text);

// Where the game code meets the record: a station's text sent, an over read.
void noteStationText(CoreState& s, int pitchHz, const std::string& text);
void noteOperatorOver(CoreState& s, const std::string& decoded);
// Around a contact: it starts from the text just heard (the CQ it answers) when that station
// is on the frequency, and it becomes the last contact when something was sent in it.
void beginContactTexts(CoreState& s);
void endContactTexts(CoreState& s);
