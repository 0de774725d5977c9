#include "platform/machine/input/midi_notes.h"

#include <iterator>

#include "platform/machine/input/key_lines.h"

namespace machine {
namespace {

constexpr std::uint8_t noteOff = 0x80;
constexpr std::uint8_t noteOn = 0x90;
constexpr std::uint8_t kindBits = 0xf0;  // the rest of the status byte is the channel
constexpr int notesInAnOctave = 12;
// C, C sharp and D of every octave.
constexpr int keyLines[] = {dcdLine, dsrLine, ctsLine};

}  // namespace

std::optional<KeyLineChange> midiKeyChange(std::uint8_t status, std::uint8_t note, std::uint8_t velocity) {
    const std::uint8_t kind = status & kindBits;
    if (kind != noteOn && kind != noteOff) return std::nullopt;
    const int degree = note % notesInAnOctave;
    if (degree >= static_cast<int>(std::size(keyLines))) return std::nullopt;
    return KeyLineChange{keyLines[degree], kind == noteOn && velocity > 0};
}

const char* midiKeyLineName(int line) {
    switch (line) {
    case dcdLine: return "C straight";
    case dsrLine: return "C# dit";
    case ctsLine: return "D dah";
    default: return "?";
    }
}

}  // namespace machine
