// The real machine: an SDL2 window, SDL2 audio, the keyboard and the straight-key sources
// (keypad 0, both Ctrl keys, MIDI adapters and, when named, a serial port's modem status lines).
#pragma once

#include <memory>
#include <string>

#include "platform/machine/machine.h"

namespace machine {

inline constexpr const char* midiOff = "off";

struct SdlOptions {
    // The serial device whose modem status lines carry the key; empty for none.
    std::string keySerialDevice;
    // Whole-number scale of the 640x480 screen in the first window.
    int scale = 2;
    // The clock shows the computer's local time instead of JST.
    bool localTime = false;
    // The window's title (UTF-8); the keyer's speed is added to it while a keyer mode is on.
    std::string title = "VELK";
    // The MIDI sources whose notes key: those whose name holds this, "" for every source, or
    // "off" for none.
    std::string midiSource = "";
};

// Opens the window and the audio device. No display, or a serial device that cannot be
// used, is a platform::FatalError; no audio device only runs the machine silent, no MIDI
// sequencer without MIDI.
std::unique_ptr<Backend> makeSdlBackend(const SdlOptions& options);

}  // namespace machine
