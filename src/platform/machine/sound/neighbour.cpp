/*
 * Lays a station's keying, given in seconds, onto the audio clock as sample spans, then produces
 * one sample per call from the span under the play position. Finished tones are passed for good,
 * so positions must not run backwards until the voice is set again.
 */
#include "platform/machine/sound/neighbour.h"

#include <algorithm>
#include <cmath>

#include "platform/machine/machine.h"
#include "platform/sound.h"

namespace machine {

std::vector<NeighbourTone> laidTones(const std::vector<platform::NeighbourKeying::Tone>& tones,
                                     std::int64_t position) {
    std::vector<NeighbourTone> laid;
    std::int64_t end = position;
    for (const auto& tone : tones) {
        // An overlapping tone is pushed back, not mixed: at 1000 samples a second from position 0,
        // tones at 0 s and 0.05 s, each 0.1 s long, start at 0 and 100.
        const std::int64_t start =
            std::max<std::int64_t>(end, position + std::llround(tone.startSeconds * audioRate));
        const std::int64_t length = std::llround(tone.lengthSeconds * audioRate);
        if (length <= 0) continue;
        laid.push_back({start, length});
        end = start + length;
    }
    return laid;
}

void setNeighbourVoice(NeighbourVoice& voice, const platform::NeighbourKeying& keying,
                       std::int64_t position) {
    voice = {};
    setPath(voice.path, keying.path);
    voice.tones = laidTones(keying.tones, position);
}

double neighbourSample(NeighbourVoice& voice, std::int64_t position, double ritHz) {
    while (voice.next < voice.tones.size() &&
           voice.tones[voice.next].start + voice.tones[voice.next].length <= position)
        ++voice.next;
    if (voice.next == voice.tones.size() || voice.tones[voice.next].start > position) return 0;
    const NeighbourTone& tone = voice.tones[voice.next];
    return stationTone(voice.path, position, position - tone.start, tone.length, ritHz);
}

}  // namespace machine
