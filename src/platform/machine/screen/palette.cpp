/*
 * Supplies the sixteen VGA colours as 0xRRGGBB, indexed by the four-bit values the picture stores:
 * index 4 is 0xAA0000.
 */
#include <array>
#include <cstdint>

#include "platform/machine/machine.h"

namespace machine {

const std::array<std::uint32_t, 16>& palette() {
    static constexpr std::array<std::uint32_t, 16> vga = {
        0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
        0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
    };
    return vga;
}

}  // namespace machine
