// SDL keyboard events as the machine's keyboard controller and Morse key see them.
#pragma once

#include <SDL.h>

namespace machine {

struct SdlKeyboard {
    // A Morse key was pressed last: the text it types (keypad 0's "0" with NumLock on, a
    // bracket) is the Morse key's, not input.
    bool swallowText = false;
};

// The PC scan code of an extended key (function keys, cursor keys, keypad 0), or 0.
int pcScanCode(SDL_Scancode scancode);

// Passes a key or text event to the machine. Returns true when it was the fullscreen toggle
// (F11 or Alt+Enter), which the window carries out.
bool passKeyboardEvent(const SDL_Event& event, SdlKeyboard& keyboard);

// Lets go of every key held down, when the window loses the keyboard.
void releaseHeldKeys(SdlKeyboard& keyboard);

}  // namespace machine
