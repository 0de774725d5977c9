// The neighbour's voice: a second station's keying, laid on the audio clock when the game
// hands it over and rendered beside the queue of segments, never in it.
//
// Plain data, owned by the synthesiser and rendered under its lock.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/platform.h"

namespace machine {

struct NeighbourTone {
    std::int64_t start = 0;   // [samples]
    std::int64_t length = 0;  // [samples]
};

struct NeighbourVoice {
    double pitchHz = 0;
    platform::SignalPath path;
    std::vector<NeighbourTone> tones;
    std::size_t next = 0;  // the first tone not yet over
};

// The keying's times from `position` on.
void setNeighbourVoice(NeighbourVoice& voice, const platform::NeighbourKeying& keying, std::int64_t position);

// The neighbour's sample at the play position: tones with the soft edges of every tone.
double neighbourSample(NeighbourVoice& voice, std::int64_t position);

// The neighbour's gain is kept to this, so that it peaks at 0.2 of full scale.
inline constexpr double neighbourMostGain = 2.0 / 3;

}  // namespace machine
