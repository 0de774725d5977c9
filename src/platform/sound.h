// What the player hears: tones, the receiver's noise, the side tone and the buzzer, the
// band's stations and neighbour through the receiver, and the read-outs for a player who
// cannot see the screen.
//
// Each group's heading names its file in platform/machine/sound/, which every backend shares.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform {

// ---- Sound: sound.cpp ---------------------------------------------------------------------

// The sounds' lengths are given in clock ticks, 18.2 a second.
using ClockTicks = double;
inline constexpr double clockTicksPerSecond = 18.2;

// Each plays for its duration and returns when it has (almost) finished, so that consecutive
// calls play back to back.
void tone(double frequencyHz, ClockTicks duration);
// The receiver's rasp between the stations, fluttering at flutterHz (below 100 Hz); its waits
// may end late, since nothing is keyed against it.
void receiverNoise(double flutterHz, ClockTicks duration);
void silence(ClockTicks duration);
// The pitch the side tone sounds at from its next opening on.
void setSideTonePitch(double frequencyHz);
void sideToneOn();
void sideToneOff();
// The buzzer for a counted loop of `passes` passes: on, the loop, off.
void buzz(long passes);
void beep();

// ---- What the receiver hears: sound.cpp ---------------------------------------------------

// What the receiver hears besides the stations' clean tones; the default is a silent band.
struct ReceiverNoise {
    // Levels are of a clean station tone's RMS.
    double floorRms = 0;          // steady noise, counted in the receiver's 500 Hz filter
    double crashesPerMinute = 0;  // static crashes, bursts of impulses over the floor
    double crashRms = 0;          // at the loudest crash's peak
    double clicksPerSecond = 0;   // single impulses between the crashes
    std::uint32_t seed = 1;       // of the noise and the static's times
};
void setReceiverNoise(const ReceiverNoise& noise);

// The receiver the band is heard through: one CW filter centred on the listening pitch and
// one AGC for the noise, the static, the stations and the neighbour, with the side tone and
// the game's own beeps beside them. No width is no receiver: the band the game began with.
inline constexpr double listeningPitchHz = 1000;  // the operator's side tone
struct Receiver {
    double filterWidthHz = 0;  // [Hz] at -6 dB; 0 = none
    double ritHz = 0;          // [Hz] the receive offset: every station is heard this much lower
};
void setReceiver(const Receiver& receiver);

// How a station's tone reaches the receiver: its level and the fading of its path, as a
// function of the audio clock so that a station fades on smoothly from text to text, and the
// pitch and keying of its rig.
struct SignalPath {
    double gain = 1;               // of the clean tone's level, at most 1
    bool station = false;          // a station's tone, heard through the receiver
    double pitchOffsetHz = 0;      // [Hz] from the listening pitch
    std::uint32_t fadingSeed = 1;  // of the fading's scattered waves
    double fadeHz = 0;             // [Hz] how fast the fading moves; 0 = none
    double riceK = 0;              // the steady wave's power over the scattered ones'; 0 = Rayleigh
    double flutterHz = 0;          // [Hz] the polar flutter's rate; 0 = none
    double flutterDepth = 0;       // 0..1: the flutter's scattered share of the power
    double edgeMs = 0;             // [ms] the keying's rise and fall; 0 = the synthesiser's own
    double chirpHz = 0;            // [Hz] off pitch at key-down, settling within a few ms
};
// The path of the station whose texts follow.
void setSignalPath(const SignalPath& path);

// A neighbour near the frequency: its keying from now on, heard at its own pitch through
// its own path on the audio clock, whatever the game sends or waits for meanwhile. Replaces
// the neighbour before; no tones is none.
struct NeighbourKeying {
    SignalPath path;  // its pitch offset from the listening pitch
    struct Tone {
        double startSeconds;   // [s] after now
        double lengthSeconds;  // [s]
    };
    std::vector<Tone> tones;  // in order, apart
};
void setNeighbour(const NeighbourKeying& keying);
// The neighbour's strength from now on (of a clean tone's level).
void setNeighbourGain(double gain);

// ---- Read-outs for a player who cannot see the screen: read_out.cpp ----------------------

// Off unless the player chose them; while off every call of this group does nothing.
enum class ReadOutMode { off, speech, morse };
ReadOutMode readOutMode();
// Says a text (Shift-JIS) once the band is free: never while a station sends or the player
// keys, so what comes meanwhile waits. Texts are said in turn; a key press, or the key going
// down, cuts off what is being said.
void readOut(const std::string& text);
// Brackets a station's text: what falls due while it sends is said after it.
void stationSending(bool sending);
// The read-out keys, Home, End and Delete, repeat the last read-out, say the status and say
// the last decoded over; while read-outs are on the game never sees them. The status and the
// last over are asked for when their key is pressed; an empty text says nothing.
void onStatusReadOut(std::function<std::string()> status);
void onLastOverReadOut(std::function<std::string()> lastOver);

}  // namespace platform
