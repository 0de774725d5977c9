// The side tone on the page's audio thread: the synthesiser's own side-tone voice, built into
// a small module of its own (no imports) that the audio worklet runs. A key change sounds in
// the first block the audio thread renders after it arrives, however busy the page's main
// thread is; the band's sound comes from the game's synthesiser as blocks.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "platform/machine/sound/synth.h"

namespace {

constexpr int blockFrames = 128;

machine::Synth voice;
std::array<float, blockFrames> block{};
// The change that opened the tone: when the key went down by the page's clock, and the
// sample it sounds from.
double openedAtMs = 0;          // [page ms]
std::int64_t openedAt = 0;      // [samples]
std::int64_t lastChangeAt = 0;  // [samples]

}  // namespace

extern "C" {

// The key's change at atMs of the page's clock. An opening sounds at once (it has just
// arrived, a little after the key went down); a closing as long after its opening as the key
// was held, so that every element sounds exactly as long as it was keyed.
__attribute__((export_name("velk_side_tone_change"))) void velk_side_tone_change(int open, double atMs,
                                                                                 double pitchHz) {
    std::int64_t at = std::max(voice.position, lastChangeAt);
    if (open != 0) {
        voice.sideTonePitch = pitchHz;
        openedAtMs = atMs;
        openedAt = at;
    } else {
        at = std::max(at, openedAt + std::llround((atMs - openedAtMs) * machine::audioRate / 1000));
    }
    lastChangeAt = at;
    machine::changeSideToneAt(voice, at, open != 0);
}

// The next `count` samples (at most a block of 128) of the side tone; silence is only
// counted while the tone is off and no change waits.
__attribute__((export_name("velk_side_tone_render"))) float* velk_side_tone_render(int count) {
    const auto frames = static_cast<std::size_t>(std::clamp(count, 0, blockFrames));
    if (!voice.sideTone.open && voice.sideTone.level == 0 && voice.sideToneChangeCount == 0) {
        machine::skipSynth(voice, static_cast<std::int64_t>(frames));
        std::fill_n(block.begin(), frames, 0.0f);
    } else {
        machine::renderSynth(voice, block.data(), frames);
    }
    return block.data();
}
}
