// Neighbours (QRM): now and then another station 30 to 300 Hz away, weaker or stronger,
// calling CQ and working somebody at its own speed and pitch, on its own. It never answers
// the operator and is never counted; the transcript marks its texts as a neighbour's.
#pragma once

#include <string>
#include <vector>

#include "morse/fist.h"
#include "platform/sound.h"
#include "state/conditions_state.h"

struct CoreState;

// One text of the neighbour and the silence before it.
struct NeighbourText {
    double pauseSeconds = 0;  // [s] before the text
    std::string text;
};

// One contact of the neighbour: two CQs, its over to the station that answered it and its
// closing.
std::vector<NeighbourText> neighbourTexts(const std::string& call, const std::string& partner,
                                          const Draw& draw);

// The tones of texts keyed by `fist` at `wpm` words a minute (a dot 1.2/wpm s), each after
// its pause, as the platform takes them.
std::vector<platform::NeighbourKeying::Tone> neighbourTones(const CoreState& s,
                                                            const std::vector<NeighbourText>& texts,
                                                            const Fist& fist, double wpm, const Draw& draw);

// After a retune, and at start-up: where from the listening pitch the frequency's station is
// heard, and with the level's chance a neighbour comes on near it (half of them louder than
// that station, once it is drawn), otherwise the one before is gone.
void drawNeighbour(CoreState& s);
