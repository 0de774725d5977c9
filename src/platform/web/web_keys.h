// Keyboard events of the page as the machine's keyboard controller and Morse key see them.
#pragma once

#include <string>

namespace machine {

// The PC scan code of an extended key by its DOM code ("F1", "ArrowLeft"), or 0.
int pcScanCode(const std::string& code);

// The port status bit that a key of the keyboard clears while it is down, as the modem lines
// of a serial key do: left Ctrl on DSR (the dit paddle), right Ctrl on CTS (the dah paddle),
// keypad 0 on DCD (in straight mode: the keyer's modes read it by its scan code, as the
// desktop does); 0 for any other key.
int keyLineBit(const std::string& code);

// The port status with no key down: every line inactive.
inline constexpr int idleKeyLines = 0xff;

// The function key (1 to 10) whose box on the key bar holds the screen point, or 0.
int keyBarBox(int x, int y);

}  // namespace machine
