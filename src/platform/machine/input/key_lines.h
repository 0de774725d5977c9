// The key's lines as one port status byte, the serial port's modem status lines: each bit is
// clear while its line is active. A serial adapter's lines, a MIDI adapter's notes and the
// browser's keys all report through these bits, so the keyer reads them alike.
#pragma once

namespace machine {

inline constexpr int ctsLine = 0x10;  // the dah paddle in the keyer's modes
inline constexpr int dsrLine = 0x20;  // the dit paddle in the keyer's modes
inline constexpr int dcdLine = 0x08;  // a straight key in every mode
inline constexpr int riLine = 0x04;   // a straight key in every mode
// Every line inactive: no key down.
inline constexpr int idleKeyLines = 0xff;

// The printer port's status with nothing on it, which the game reads with the other sources'
// lines merged in, and the line of it that a straight key pulls low.
inline constexpr int idlePortStatus = 0x7f;
inline constexpr int printerKeyLine = 0x40;

}  // namespace machine
