/*
 * Plays read-out keying as an enveloped sine: setting the voice replaces the old tones and rewinds
 * to the first, and each sample call skips finished tones, giving 0 in gaps and after the last.
 */
#include "platform/machine/sound/read_out_voice.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/machine/sound/synth.h"

namespace machine {

void setReadOutVoice(ReadOutVoice& voice, const ReadOutKeying& keying, std::int64_t position) {
    voice = {};
    voice.pitchHz = keying.pitchHz;
    voice.tones = laidTones(keying.tones, position);
}

double readOutSample(ReadOutVoice& voice, std::int64_t position) {
    while (voice.next < voice.tones.size() &&
           voice.tones[voice.next].start + voice.tones[voice.next].length <= position)
        ++voice.next;
    if (voice.next == voice.tones.size() || voice.tones[voice.next].start > position) return 0;
    const NeighbourTone& tone = voice.tones[voice.next];
    // Counted from the tone's own start, so the sine begins at phase zero wherever the tone lies.
    const std::int64_t offset = position - tone.start;
    return toneLevel * edgeEnvelope(offset, tone.length) *
           std::sin(2 * std::numbers::pi * voice.pitchHz * static_cast<double>(offset) / audioRate);
}

}  // namespace machine
