// The sound half of the machine, for the machine's own clock and start-up and for the
// backends: the synthesiser is pulled either by an audio device (renderAudio in machine.h)
// or, without one, rendered on the clock as time moves.
#pragma once

#include <cstdint>

namespace machine {

// Empties the queue, closes the gates and anchors the play position at the clock's now.
void resetSound();

// Without an audio device: renders everything up to time t (sample round(t × audioRate))
// and hands it to the backend's audioOut. Called whenever the clock has moved.
void advanceAudioClock(double t);

// The side tone opens or closes for a change of the key at machine time `at`.
void setSideToneAt(bool open, double at);

// True while the sound is nothing but the band's noise, now and in what is queued: a page
// may then stop its audio device while nobody looks at it.
bool soundIsOnlyNoise();

// Samples rendered so far: the play position (for measurements such as the latency bench).
std::int64_t audioPosition();

// How an audio device's stream has run, for measurements.
struct AudioStreamStats {
    double startSeconds = 0;  // [machine seconds] the first callback
    long callbacks = 0;
    // Spells of callbacks a whole block or more behind the stream's own clock: the device had
    // most likely run dry, and the listener heard a gap.
    long dropouts = 0;
    // Segments queued after the device had played all before them: the listener heard a gap
    // unless the sound had stopped on purpose.
    long lateSegments = 0;
    // [samples] where the last side-tone change sounds
    std::int64_t lastSideToneSample = 0;
};
AudioStreamStats audioStreamStats();

}  // namespace machine
