// The neighbour's voice: a second station's keying, laid on the audio clock when the game
// hands it over and rendered beside the queue of segments, never in it.
//
// Plain data, owned by the synthesiser and rendered under its lock.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/machine/sound/reception.h"
#include "platform/sound.h"

namespace machine {

struct NeighbourTone {
    std::int64_t start = 0;   // [samples]
    std::int64_t length = 0;  // [samples]
};

struct NeighbourVoice {
    PathVoice path;
    std::vector<NeighbourTone> tones;
    std::size_t next = 0;  // the first tone not yet over
};

// Tones given in seconds after now, laid on the audio clock from `position` on: in order and
// apart, an empty one left out.
std::vector<NeighbourTone> laidTones(const std::vector<platform::NeighbourKeying::Tone>& tones,
                                     std::int64_t position);

// The keying's times from `position` on.
void setNeighbourVoice(NeighbourVoice& voice, const platform::NeighbourKeying& keying, std::int64_t position);

// The neighbour's sample at the play position, heard `ritHz` lower by the receiver.
double neighbourSample(NeighbourVoice& voice, std::int64_t position, double ritHz);

}  // namespace machine
