// A straight key on a serial port's modem status lines, as on the common USB-serial adapters:
// the key joins an output line (DTR or RTS, held up here) to an input line (CTS, DSR, DCD, RI).
#pragma once

#include <functional>
#include <string>

namespace machine {

// Opens the device and returns a port status reader for machine::setPortReader: a byte whose
// bits 0x10 CTS, 0x20 DSR, 0x08 DCD and 0x04 RI are clear while the line is active, all
// other bits set. The reader owns the open device. Throws platform::FatalError naming the
// device and the reason when it cannot be opened or has no modem lines.
std::function<int()> openSerialKey(const std::string& device);

}  // namespace machine
