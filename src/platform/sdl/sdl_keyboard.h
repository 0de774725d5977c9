// SDL keyboard events as the machine's keyboard controller and straight key see them.
#pragma once

#include <SDL.h>

namespace machine {

struct SdlKeyboard {
    bool leftCtrlDown = false;
    bool rightCtrlDown = false;
    bool keypadZeroDown = false;
    bool downArrowDown = false;
    // Keypad 0 with NumLock on also types "0"; the key is the Morse key, not a digit.
    bool swallowKeypadDigit = false;
};

// The PC scan code of an extended key (function keys, cursor keys, keypad 0), or 0.
int pcScanCode(SDL_Scancode scancode);

// Passes a key or text event to the machine. Returns true when it was the fullscreen toggle
// (F11 or Alt+Enter), which the window carries out.
bool passKeyboardEvent(const SDL_Event& event, SdlKeyboard& keyboard);

// Lets go of every key held down, when the window loses the keyboard.
void releaseHeldKeys(SdlKeyboard& keyboard);

}  // namespace machine
