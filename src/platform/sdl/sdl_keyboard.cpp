#include "platform/sdl/sdl_keyboard.h"

#include "platform/machine/machine.h"

namespace machine {
namespace {

char controlCharacter(SDL_Keycode key) {
    switch (key) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return '\r';
    case SDLK_BACKSPACE: return '\b';
    case SDLK_ESCAPE: return 27;
    default: return 0;
    }
}

// Keypad 0 and Down, set to be no Morse key, are keys the game has no use for (keypad 0 types
// its digit): their scan codes would key.
bool straightKeyScan(int scan) { return scan == scanInsert || scan == scanDown; }

// Page Up and Page Down, which the game does not use, change the keyer's speed.
constexpr double keyerSpeedStep = 1;

bool passKeyDown(const SDL_KeyboardEvent& key, SdlKeyboard& keyboard) {
    keyboard.swallowText = false;
    const SDL_Scancode code = key.keysym.scancode;
    // SDL's scan codes are the keys' USB usage codes.
    if (passMorseKey(code, true, key.repeat != 0, now())) {
        // The text the key types (keypad 0's "0" with NumLock on, a bracket) is no input.
        keyboard.swallowText = true;
        return false;
    }
    if (code == SDL_SCANCODE_PAGEUP || code == SDL_SCANCODE_PAGEDOWN) {
        stepKeyerSpeed(code == SDL_SCANCODE_PAGEUP ? keyerSpeedStep : -keyerSpeedStep);
        return false;
    }
    const bool enter = key.keysym.sym == SDLK_RETURN || key.keysym.sym == SDLK_KP_ENTER;
    if (enter && (key.keysym.mod & KMOD_ALT)) return !key.repeat;
    if (const int scan = pcScanCode(code); scan != 0 && !straightKeyScan(scan)) {
        pressExtended(scan);
        return scan == scanF11 && !key.repeat;
    }
    if (const char c = controlCharacter(key.keysym.sym)) pressCharacter(c);
    return false;
}

void passKeyUp(const SDL_KeyboardEvent& key) {
    const SDL_Scancode code = key.keysym.scancode;
    if (passMorseKey(code, false, false, now())) return;
    if (const int scan = pcScanCode(code); scan != 0 && !straightKeyScan(scan)) releaseExtended(scan);
}

void passText(const char* text, SdlKeyboard& keyboard) {
    const bool swallow = keyboard.swallowText;
    keyboard.swallowText = false;
    if (swallow) return;
    for (const char* p = text; *p; ++p)
        if (*p >= ' ' && *p <= '~') pressCharacter(*p);
}

}  // namespace

int pcScanCode(SDL_Scancode scancode) {
    if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F10)
        return scanF1 + (scancode - SDL_SCANCODE_F1);
    switch (scancode) {
    case SDL_SCANCODE_F11: return scanF11;
    case SDL_SCANCODE_F12: return scanF12;
    case SDL_SCANCODE_UP: return scanUp;
    case SDL_SCANCODE_LEFT: return scanLeft;
    case SDL_SCANCODE_RIGHT: return scanRight;
    case SDL_SCANCODE_DOWN: return scanDown;
    case SDL_SCANCODE_HOME: return scanHome;
    case SDL_SCANCODE_END: return scanEnd;
    case SDL_SCANCODE_DELETE: return scanDelete;
    case SDL_SCANCODE_KP_0: return scanInsert;
    default: return 0;
    }
}

bool passKeyboardEvent(const SDL_Event& event, SdlKeyboard& keyboard) {
    switch (event.type) {
    case SDL_KEYDOWN: return passKeyDown(event.key, keyboard);
    case SDL_KEYUP: passKeyUp(event.key); return false;
    case SDL_TEXTINPUT: passText(event.text.text, keyboard); return false;
    default: return false;
    }
}

void releaseHeldKeys(SdlKeyboard& keyboard) {
    releaseMorseKeys();
    keyboard = SdlKeyboard{};
}

}  // namespace machine
