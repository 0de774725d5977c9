// What a MIDI key adapter's messages mean for the key: note C is the straight key, C sharp the
// dit and D the dah paddle, in any octave and on any channel; a note on with velocity 0 is a
// note off. The desktop's sequencer reader and the browser's Web MIDI both decide by this.
#pragma once

#include <cstdint>
#include <optional>

namespace machine {

struct KeyLineChange {
    int line;  // the port status bit (key_lines.h): dcdLine, dsrLine or ctsLine
    bool down;
};

// The change a MIDI message's three bytes (status, note, velocity) make, or nothing for a
// message that is no note on or off of a key's note.
std::optional<KeyLineChange> midiKeyChange(std::uint8_t status, std::uint8_t note, std::uint8_t velocity);

// The note and the key a line stands for: "C straight", "C# dit", "D dah".
const char* midiKeyLineName(int line);

}  // namespace machine
