// Keyboard events of the page as the machine's keyboard controller and Morse key see them.
#pragma once

#include <string>

#include "platform/machine/machine.h"

namespace machine {

// The PC scan code of an extended key by its DOM code ("F1", "ArrowLeft"), or 0.
int pcScanCode(const std::string& code);

// The part a key plays as the Morse key by its DOM code, as the settings choose it.
KeyRole keyRoleOfCode(const std::string& code);

// The port status bit (key_lines.h) that a key of the keyboard clears while it is down, as the
// modem lines of a serial key do: a dit key (left Ctrl) on DSR, a dah key (right Ctrl) on CTS,
// a straight key (keypad 0) on DCD; 0 for any other key and for Down, which keys by its scan
// code as on the desktop.
int keyLineBit(const std::string& code);

// The function key (1 to 10) whose box on the key bar holds the screen point, or 0.
int keyBarBox(int x, int y);

}  // namespace machine
