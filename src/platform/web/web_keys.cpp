/*
 * Maps DOM key codes and screen points to the machine's own numbers, holding no state. keyOfCode
 * and keyRole settle a key's role, from which keyLineBit picks a port line; scan codes and key-bar
 * boxes are worked out independently of that role.
 */
#include "platform/web/web_keys.h"

#include <cmath>

#include "platform/key_bar_place.h"
#include "platform/machine/input/key_lines.h"
#include "platform/machine/machine.h"

namespace machine {

int pcScanCode(const std::string& code) {
    // A lone "F" must fail the size test, because std::stoi throws on an empty string.
    if (code.size() >= 2 && code[0] == 'F' && code.find_first_not_of("0123456789", 1) == std::string::npos) {
        const int n = std::stoi(code.substr(1));
        if (n >= 1 && n <= 10) return scanF1 + n - 1;
        if (n == 11) return scanF11;
        if (n == 12) return scanF12;
        return 0;
    }
    if (code == "ArrowUp") return scanUp;
    if (code == "ArrowLeft") return scanLeft;
    if (code == "ArrowRight") return scanRight;
    if (code == "ArrowDown") return scanDown;
    if (code == "Home") return scanHome;
    if (code == "End") return scanEnd;
    if (code == "Delete") return scanDelete;
    return 0;
}

KeyRole keyRoleOfCode(const std::string& code) {
    const auto key = keyOfCode(code);
    return key ? keyRole(key->usage) : KeyRole::none;
}

int keyLineBit(const std::string& code) {
    switch (keyRoleOfCode(code)) {
    case KeyRole::dit: return dsrLine;
    case KeyRole::dah: return ctsLine;
    // Down keys by its scan code, as on the desktop.
    case KeyRole::straight: return code == "ArrowDown" ? 0 : dcdLine;
    case KeyRole::none: return 0;
    }
    return 0;
}

int keyBarBox(int x, int y) {
    using platform::keyBar;
    if (x < keyBar.left || x > keyBar.right || y < keyBar.top || y > keyBar.bottom) return 0;
    const double units = double(x - keyBar.left) * keyBar.unitsAcross / (keyBar.right - keyBar.left);
    const int cell = static_cast<int>(std::floor(units / keyBar.cellUnits));
    // A cell is a box followed by a gap, so a point beyond boxUnits within its cell hits nothing.
    // The right edge passes the bounds test above, so the cell number needs its own upper limit.
    if (cell < 0 || cell >= keyBar.keys || units - cell * keyBar.cellUnits > keyBar.boxUnits) return 0;
    return cell + 1;
}

}  // namespace machine
