// The read-outs' Morse voice: their tones laid on the audio clock when the game hands them
// over, rendered beside the queue of segments and never through the receiver, for they are
// the game's own voice and not the band's.
//
// Plain data, owned by the synthesiser and rendered under its lock.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/machine/machine.h"
#include "platform/machine/sound/neighbour.h"

namespace machine {

struct ReadOutVoice {
    double pitchHz = 0;
    std::vector<NeighbourTone> tones;
    std::size_t next = 0;  // the first tone not yet over
};

// The keying's times from `position` on.
void setReadOutVoice(ReadOutVoice& voice, const ReadOutKeying& keying, std::int64_t position);

// The voice's sample at the play position, with the soft edges of every tone.
double readOutSample(ReadOutVoice& voice, std::int64_t position);

}  // namespace machine
