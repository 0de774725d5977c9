// The one synthesiser behind every sound: a queue of timed segments (tones, timed silences,
// receiver noise) laid end to end on a sample clock, plus the side-tone and buzzer gates that
// are mixed in at render time so that keying is heard within one audio buffer.
//
// The struct is plain data and holds no locks; sound.cpp owns the instance and its mutex.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "platform/machine/machine.h"
#include "platform/machine/sound/neighbour.h"
#include "platform/machine/sound/read_out_voice.h"
#include "platform/machine/sound/receiver_chain.h"
#include "platform/machine/sound/reception.h"
#include "platform/sound.h"

namespace machine {

// Pitches at or above this are inaudible and play as timed silence; pitches below the noise
// limit play as the receiver's low rasp.
inline constexpr double inaudibleFromHz = 20000;
inline constexpr double silentFrequencyHz = 30000;  // the segment of a timed silence
inline constexpr double noiseBelowHz = 100;
inline constexpr double buzzerHz = 2000;

// Peak levels, chosen so that a station, the side tone, the buzzer and the noise together
// stay below full scale.
inline constexpr float toneLevel = 0.3f;
inline constexpr float gateToneLevel = 0.25f;
inline constexpr float noiseLevel = 0.2f;  // about 0.017 RMS after the band filter

// Raised-cosine edges inside every tone segment, and the ramp of every gate.
inline constexpr int toneEdgeSamples = 216;  // 4.5 ms
inline constexpr int gateRampSamples = 144;  // 3 ms

// Enough for any run of segments that can be ahead of the play position, even one sample
// long each, with a lead of up to 20 ms.
inline constexpr std::size_t synthQueueCapacity = 1024;
// Key changes of the side tone waiting for their sample: a device renders a few
// milliseconds ahead, and a key is not pressed and released that often in them.
inline constexpr std::size_t gateChangeCapacity = 64;

struct SynthSegment {
    double frequency = 0;     // [Hz]
    std::int64_t start = 0;   // [samples]
    std::int64_t length = 0;  // [samples]
};

// A voice switched on and off without clicks: `level` ramps towards `open`.
struct SynthGate {
    bool open = false;
    int level = 0;  // [samples into the ramp] 0..gateRampSamples
};

// The gate opening or closing on a given sample, so that a keyed element sounds exactly as
// long as the key was held, wherever the blocks the device pulls begin.
struct GateChange {
    std::int64_t at = 0;  // [samples]
    bool open = false;
};

struct Synth {
    std::array<SynthSegment, synthQueueCapacity> queue{};
    std::size_t head = 0;
    std::size_t count = 0;
    std::int64_t position = 0;  // [samples] the next sample to render
    std::int64_t queueEnd = 0;  // [samples] where the queued segments end

    double sideTonePitch = 1000;  // [Hz]
    SynthGate sideTone;
    std::array<GateChange, gateChangeCapacity> sideToneChanges{};
    std::size_t sideToneChangeHead = 0;
    std::size_t sideToneChangeCount = 0;
    SynthGate noise;
    double sideTonePhase = 0;
    // The buzzer sounds for one element at a time, [buzzerStart, buzzerEnd) in samples, with
    // its edges inside it as a tone segment's, so that its length is exact.
    std::int64_t buzzerStart = 0;
    std::int64_t buzzerEnd = 0;

    // Band-pass filtered white noise, its state carried across segments so that consecutive
    // noise segments form one continuous sound.
    std::uint32_t noiseSeed = 1;
    double noiseX1 = 0, noiseX2 = 0, noiseY1 = 0, noiseY2 = 0;
    double noiseFlutterPhase = 0;
    double noiseFlutterHz = 50;  // [Hz]

    // The band conditions: the sending station's path, the receiver's noise floor, the
    // neighbour near the frequency, and the receiver they are all heard through.
    PathVoice path;
    ReceiverNoiseVoice receiverNoise;
    NeighbourVoice neighbour;
    platform::Receiver receiver;
    ReceiverChain chain;
    // The read-outs keyed in Morse.
    ReadOutVoice readOut;
};

// Samples of a duration in clock ticks of 1/18.2 s (negative counts as none).
std::int64_t clockTicksToSamples(platform::ClockTicks ticks);

// Empties the queue, closes the gates and puts the play position at `position`.
void resetSynth(Synth& synth, std::int64_t position);

// Appends a segment of `length` samples where the queue ends, or at the play position when
// the queue has run dry. Returns the segment's end, or nothing when the queue is full.
std::optional<std::int64_t> queueSegment(Synth& synth, double frequencyHz, std::int64_t length);

// Opens or closes the side tone on sample `at`: at the play position when that has passed,
// never before a change already waiting. When too many wait, the oldest takes effect now.
void changeSideToneAt(Synth& synth, std::int64_t at, bool open);

// The raised-cosine edges, `edge` samples long, of a tone `length` samples long at `offset`
// into it: 0 at both ends, 1 in the middle; the edges shrink to half the tone when it is short.
double edgeEnvelope(std::int64_t offset, std::int64_t length, std::int64_t edge = toneEdgeSamples);

// True while nothing but the band's noise sounds from the play position on: no tone queued,
// the side tone and the buzzer shut, no tone of the neighbour or the read-outs to come.
bool onlyNoiseAhead(const Synth& synth);

// Renders the next `count` samples and moves the play position past them.
void renderSynth(Synth& synth, float* out, std::size_t count);
// Moves the play position past the next `count` samples as rendering them would, segments
// and key changes included, without computing them.
void skipSynth(Synth& synth, std::int64_t count);

}  // namespace machine
