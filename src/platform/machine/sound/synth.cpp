/*
 * Mixes every voice into one float per sample, driven by the play position, an absolute sample
 * count. Queueing a segment or a side-tone change mostly just stores its time in a ring of the
 * Synth; renderSynth then walks the position forward, frees what is over, applies what is due and
 * adds up the voices. skipSynth moves the same state without computing sound, and onlyNoiseAhead
 * inspects it without changing it. What changes lives in the Synth passed in and nothing here
 * locks, so calls on one Synth must not overlap.
 */
#include "platform/machine/sound/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/machine/sound/band_pass.h"
#include "platform/sound.h"

namespace machine {
namespace {

constexpr double pi = std::numbers::pi;
constexpr double twoPi = 2 * std::numbers::pi;

enum class Voice { silence, noise, tone };

// The limits are half open: 50 Hz is noise, 100 Hz a tone, 20000 Hz silence, and so is a pitch of
// zero or less.
Voice voiceOf(double frequencyHz) {
    if (frequencyHz <= 0 || frequencyHz >= inaudibleFromHz) return Voice::silence;
    if (frequencyHz < noiseBelowHz) return Voice::noise;
    return Voice::tone;
}

}  // namespace

// 0 at both ends, 1 in the middle; the edges shrink to half the segment when it is short.
double edgeEnvelope(std::int64_t offset, std::int64_t length, std::int64_t edge) {
    // A tone of 100 samples gets edges of 50 instead of 216.
    edge = std::min(edge, length / 2);
    // A single sample has no room for edges and is muted; the test below would give it full level,
    // a click.
    if (edge == 0) return 0;
    // Counted so that the first and the last sample both give 0: of 100 samples, offsets 0 and 99.
    const std::int64_t fromEnd = std::min(offset, length - 1 - offset);
    if (fromEnd >= edge) return 1;
    return 0.5 - 0.5 * std::cos(pi * static_cast<double>(fromEnd) / static_cast<double>(edge));
}

namespace {

// Moves the ramp by one sample per call, so call it once for each sample. A gate reversed in
// mid-ramp turns back from the level it has reached, without a jump. Level 72 of 144 gives a gain
// of 0.5.
double stepGate(SynthGate& gate) {
    if (gate.open && gate.level < gateRampSamples) ++gate.level;
    if (!gate.open && gate.level > 0) --gate.level;
    if (gate.level == 0) return 0;
    if (gate.level == gateRampSamples) return 1;
    return 0.5 - 0.5 * std::cos(pi * gate.level / gateRampSamples);
}

// The value is taken before the phase advances, so a phase set by the caller is that of this very
// sample. One subtraction keeps the phase in range only while the pitch is below audioRate.
double oscillate(double& phase, double frequencyHz) {
    const double value = std::sin(phase);
    phase += twoPi * frequencyHz / audioRate;
    if (phase >= twoPi) phase -= twoPi;
    return value;
}

const BandPass receiverBand = makeBandPass(700, 1.2);

// White noise through the receiver band, fluttering at the segment's low pitch: a soft rasp.
double noiseSample(Synth& synth) {
    std::uint32_t& x = synth.noiseSeed;
    // A xorshift generator: a state of 0 would stay 0 for good, so the seed must not be 0.
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    // Maps the 32-bit range to -1 up to just below 1; 2147483648 gives 0.
    const double white = x / 2147483648.0 - 1.0;
    const double band = receiverBand.b0 * (white - synth.noiseX2) - receiverBand.a1 * synth.noiseY1 -
                        receiverBand.a2 * synth.noiseY2;
    synth.noiseX2 = synth.noiseX1;
    synth.noiseX1 = white;
    synth.noiseY2 = synth.noiseY1;
    synth.noiseY1 = band;
    // The flutter moves the gain between 0.5 and 1.
    return band * (0.75 + 0.25 * oscillate(synth.noiseFlutterPhase, synth.noiseFlutterHz));
}

// Frees the slots of segments that end at or before the play position.
void dropPlayedSegments(Synth& synth) {
    while (synth.count > 0) {
        const SynthSegment& front = synth.queue[synth.head];
        // A segment's end is exclusive: one with start 0 and length 100 goes at position 100.
        if (front.start + front.length > synth.position) return;
        synth.head = (synth.head + 1) % synth.queue.size();
        --synth.count;
    }
}

void applyDueSideToneChanges(Synth& synth) {
    while (synth.sideToneChangeCount > 0) {
        const GateChange& change = synth.sideToneChanges[synth.sideToneChangeHead];
        if (change.at > synth.position) return;
        synth.sideTone.open = change.open;
        synth.sideToneChangeHead = (synth.sideToneChangeHead + 1) % synth.sideToneChanges.size();
        --synth.sideToneChangeCount;
    }
}

}  // namespace

std::int64_t clockTicksToSamples(platform::ClockTicks ticks) {
    return std::llround(std::max(0.0, ticks) / platform::clockTicksPerSecond * audioRate);
}

void resetSynth(Synth& synth, std::int64_t position) {
    // This also puts the side tone's pitch, the path, the neighbour, the receiver and the
    // read-outs back to their defaults.
    synth = Synth{};
    synth.position = position;
    synth.queueEnd = position;
}

std::optional<std::int64_t> queueSegment(Synth& synth, double frequencyHz, std::int64_t length) {
    // After a gap queueEnd lies in the past, and a segment placed there would be partly or wholly
    // over already.
    const std::int64_t start = std::max(synth.queueEnd, synth.position);
    // Tested before the capacity, so an empty segment succeeds even when the queue is full, and
    // takes no slot.
    if (length <= 0) return start;
    if (synth.count == synth.queue.size()) return std::nullopt;
    // The ring wraps: head 1020 with 10 waiting writes slot 6 of 1024.
    synth.queue[(synth.head + synth.count) % synth.queue.size()] = {frequencyHz, start, length};
    ++synth.count;
    synth.queueEnd = start + length;
    return synth.queueEnd;
}

void changeSideToneAt(Synth& synth, std::int64_t at, bool open) {
    auto& changes = synth.sideToneChanges;
    // Only the oldest change's time is given up; its effect on the gate still comes before that of
    // the later ones.
    if (synth.sideToneChangeCount == changes.size()) {
        synth.sideTone.open = changes[synth.sideToneChangeHead].open;
        synth.sideToneChangeHead = (synth.sideToneChangeHead + 1) % changes.size();
        --synth.sideToneChangeCount;
    }
    // Times in the ring must not decrease, because applyDueSideToneChanges stops at the first
    // change that is not due. A change for sample 480 behind one waiting for 500 is moved to 500;
    // both then apply on that sample and the later one decides.
    at = std::max(at, synth.position);
    if (synth.sideToneChangeCount > 0) {
        const std::size_t last = (synth.sideToneChangeHead + synth.sideToneChangeCount - 1) % changes.size();
        at = std::max(at, changes[last].at);
    }
    changes[(synth.sideToneChangeHead + synth.sideToneChangeCount) % changes.size()] = {at, open};
    ++synth.sideToneChangeCount;
}

void renderSynth(Synth& synth, float* out, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i, ++synth.position) {
        dropPlayedSegments(synth);
        applyDueSideToneChanges(synth);
        // With a receiver the band's sounds are summed for it, the game's own tones beside it.
        const bool throughReceiver = synth.chain.widthHz > 0;
        double tone = 0;
        double band = 0;
        double tonePhase = 0;
        bool toneAtSideTonePitch = false;
        bool inNoise = false;
        if (synth.count > 0 && synth.queue[synth.head].start <= synth.position) {
            const SynthSegment& segment = synth.queue[synth.head];
            const std::int64_t offset = synth.position - segment.start;
            switch (voiceOf(segment.frequency)) {
            case Voice::tone:
                // A station's tone goes into the band sum and skips the direct tone below, so the
                // side tone does not take over its phase.
                if (throughReceiver && synth.path.path.station) {
                    band =
                        stationTone(synth.path, synth.position, offset, segment.length, synth.receiver.ritHz);
                    break;
                }
                // Computed from the offset rather than accumulated, so each segment starts at
                // phase 0.
                tonePhase = twoPi * segment.frequency * static_cast<double>(offset) / audioRate;
                tone = toneLevel * pathGain(synth.path, synth.position) *
                       edgeEnvelope(offset, segment.length) * std::sin(tonePhase);
                toneAtSideTonePitch = segment.frequency == synth.sideTonePitch;
                break;
            case Voice::noise:
                // Through a receiver the band's own noise is what the listening loop hears.
                inNoise = !throughReceiver;
                // Kept in the synth because the noise gate still fades out after the segment has
                // ended.
                synth.noiseFlutterHz = segment.frequency;
                break;
            case Voice::silence: break;
            }
        }

        // Must be read before stepGate, which lifts the level of an opening gate to 1 at once.
        const bool sideToneStarts = synth.sideTone.level == 0;
        const double sideToneGain = stepGate(synth.sideTone);
        const bool sideToneHeard = sideToneGain > 0 && voiceOf(synth.sideTonePitch) != Voice::silence;
        // Keyed during a tone at its own pitch (the click that opens an over), the side tone
        // starts in that tone's phase: the two add up instead of beating, and the element
        // sounds whole from the key going down.
        if (sideToneHeard && toneAtSideTonePitch && sideToneStarts)
            synth.sideTonePhase = std::fmod(tonePhase, twoPi);
        double value = tone;
        if (throughReceiver) {
            // Added on every sample while a receiver is set, so the noise and the neighbour go on
            // between the station's texts.
            band += bandNoiseSample(synth.receiverNoise, synth.position) +
                    neighbourSample(synth.neighbour, synth.position, synth.receiver.ritHz);
            value += receiveSample(synth.chain, band);
        }
        // The read-outs are the game's own voice, not the band's: no receiver between.
        value += readOutSample(synth.readOut, synth.position);
        // Consecutive noise segments keep the gate open, so there is no dip where they meet.
        synth.noise.open = inNoise;
        // While the gate is shut, the generator, filter and flutter stand still and later resume
        // where they stopped.
        if (const double gain = stepGate(synth.noise); gain > 0)
            value += gain * noiseLevel * noiseSample(synth);
        if (sideToneHeard)
            value += sideToneGain * gateToneLevel * oscillate(synth.sideTonePhase, synth.sideTonePitch);
        // Equal start and end, as after a reset, mean no buzzer.
        if (synth.position >= synth.buzzerStart && synth.position < synth.buzzerEnd) {
            const std::int64_t offset = synth.position - synth.buzzerStart;
            value += gateToneLevel * edgeEnvelope(offset, synth.buzzerEnd - synth.buzzerStart) *
                     std::sin(twoPi * buzzerHz * static_cast<double>(offset) / audioRate);
        }
        out[i] = static_cast<float>(value);
    }
    // Frees segments that ended with the last sample now, so their slots are available before the
    // next render.
    dropPlayedSegments(synth);
}

bool onlyNoiseAhead(const Synth& synth) {
    for (std::size_t i = 0; i < synth.count; ++i) {
        const SynthSegment& segment = synth.queue[(synth.head + i) % synth.queue.size()];
        if (voiceOf(segment.frequency) == Voice::tone) return false;
    }
    // Tones before `next` are passed over, and the min keeps the iterator within the list. A tone
    // that has begun but not ended still counts as to come.
    const auto toneToCome = [&synth](const std::vector<NeighbourTone>& tones, std::size_t next) {
        return std::any_of(tones.begin() + static_cast<std::ptrdiff_t>(std::min(next, tones.size())),
                           tones.end(),
                           [&synth](const NeighbourTone& t) { return t.start + t.length > synth.position; });
    };
    // A shut gate with a level above 0 is still fading out, and a waiting change counts even if it
    // closes the gate.
    return !synth.sideTone.open && synth.sideTone.level == 0 && synth.sideToneChangeCount == 0 &&
           synth.buzzerEnd <= synth.position && !toneToCome(synth.neighbour.tones, synth.neighbour.next) &&
           !toneToCome(synth.readOut.tones, synth.readOut.next);
}

void skipSynth(Synth& synth, std::int64_t count) {
    const std::int64_t end = synth.position + std::max<std::int64_t>(count, 0);
    // A change exactly at the end is left for the next render, which applies it before its first
    // sample. Skipping 100 samples from 0 applies a change at 40 and leaves one at 100 waiting.
    while (synth.sideToneChangeCount > 0 && synth.sideToneChanges[synth.sideToneChangeHead].at < end) {
        synth.position = synth.sideToneChanges[synth.sideToneChangeHead].at;
        applyDueSideToneChanges(synth);
    }
    synth.position = end;
    dropPlayedSegments(synth);
    // The ramp is not stepped through; the level goes straight to the end it was heading for.
    synth.sideTone.level = synth.sideTone.open ? gateRampSamples : 0;
    // Shuts the noise gate, so noise still queued fades in afresh at the next render.
    synth.noise = {};
}

}  // namespace machine
