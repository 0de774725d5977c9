/*
 * Turns SDL key and text events into calls on the machine: paddle changes, keyer speed steps,
 * extended keys and typed characters. A key down takes the first case that fits it, while
 * printable characters arrive separately as text events. The caller's SdlKeyboard carries what
 * must outlast one event, so events have to be passed in the order they came and with the same
 * object.
 */
#include "platform/sdl/sdl_keyboard.h"

#include <cstring>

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

// Left Ctrl is wired as the dit paddle and right Ctrl as the dah paddle, as USB paddle
// adapters send them; in straight mode either is the straight key.
void updateKeyLine(const SdlKeyboard& keyboard) {
    setPaddle(PaddleSource::keyboard, wiredPaddle(Paddle::dit), keyboard.leftCtrlDown, now());
    setPaddle(PaddleSource::keyboard, wiredPaddle(Paddle::dah), keyboard.rightCtrlDown, now());
}

// Page Up and Page Down, which the game does not use, change the keyer's speed.
constexpr double keyerSpeedStep = 1;

bool passKeyDown(const SDL_KeyboardEvent& key, SdlKeyboard& keyboard) {
    // Each key down starts afresh, so a keypad 0 that typed no text cannot swallow a later "0"
    // from another key.
    keyboard.swallowKeypadDigit = false;
    const SDL_Scancode code = key.keysym.scancode;
    if (code == SDL_SCANCODE_LCTRL || code == SDL_SCANCODE_RCTRL) {
        (code == SDL_SCANCODE_LCTRL ? keyboard.leftCtrlDown : keyboard.rightCtrlDown) = true;
        updateKeyLine(keyboard);
        return false;
    }
    if (code == SDL_SCANCODE_PAGEUP || code == SDL_SCANCODE_PAGEDOWN) {
        stepKeyerSpeed(code == SDL_SCANCODE_PAGEUP ? keyerSpeedStep : -keyerSpeedStep);
        return false;
    }
    const bool enter = key.keysym.sym == SDLK_RETURN || key.keysym.sym == SDLK_KP_ENTER;
    // Alt+Enter ends here even when repeating, so the machine gets no '\r' from it; only the first
    // press toggles.
    if (enter && (key.keysym.mod & KMOD_ALT)) return !key.repeat;
    if (const int scan = pcScanCode(code)) {
        if (scan == scanInsert) {
            keyboard.keypadZeroDown = true;
            keyboard.swallowKeypadDigit = true;
        }
        if (scan == scanDown) keyboard.downArrowDown = true;
        pressExtended(scan);
        // F11 has reached the machine by now as well; its repeats do too, but do not toggle again.
        return scan == scanF11 && !key.repeat;
    }
    // SDL sends no text event for these keys, so their characters are passed from the key down.
    if (const char c = controlCharacter(key.keysym.sym)) pressCharacter(c);
    return false;
}

void passKeyUp(const SDL_KeyboardEvent& key, SdlKeyboard& keyboard) {
    const SDL_Scancode code = key.keysym.scancode;
    if (code == SDL_SCANCODE_LCTRL || code == SDL_SCANCODE_RCTRL) {
        (code == SDL_SCANCODE_LCTRL ? keyboard.leftCtrlDown : keyboard.rightCtrlDown) = false;
        updateKeyLine(keyboard);
        return;
    }
    if (const int scan = pcScanCode(code)) {
        if (scan == scanInsert) keyboard.keypadZeroDown = false;
        if (scan == scanDown) keyboard.downArrowDown = false;
        releaseExtended(scan);
    }
}

void passText(const char* text, SdlKeyboard& keyboard) {
    const bool swallow = keyboard.swallowKeypadDigit && std::strcmp(text, "0") == 0;
    keyboard.swallowKeypadDigit = false;
    if (swallow) return;
    // Bytes outside printable ASCII are dropped, which skips every byte of a multi-byte UTF-8
    // character.
    for (const char* p = text; *p; ++p)
        if (*p >= ' ' && *p <= '~') pressCharacter(*p);
}

}  // namespace

int pcScanCode(SDL_Scancode scancode) {
    // Relies on both numberings running without a gap: F5 gives scanF1 + 4.
    if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F10)
        return scanF1 + (scancode - SDL_SCANCODE_F1);
    switch (scancode) {
    case SDL_SCANCODE_F11: return scanF11;
    case SDL_SCANCODE_F12: return scanF12;
    case SDL_SCANCODE_UP: return scanUp;
    case SDL_SCANCODE_LEFT: return scanLeft;
    case SDL_SCANCODE_RIGHT: return scanRight;
    case SDL_SCANCODE_DOWN: return scanDown;
    case SDL_SCANCODE_KP_0: return scanInsert;
    default: return 0;
    }
}

bool passKeyboardEvent(const SDL_Event& event, SdlKeyboard& keyboard) {
    switch (event.type) {
    case SDL_KEYDOWN: return passKeyDown(event.key, keyboard);
    case SDL_KEYUP: passKeyUp(event.key, keyboard); return false;
    case SDL_TEXTINPUT: passText(event.text.text, keyboard); return false;
    default: return false;
    }
}

void releaseHeldKeys(SdlKeyboard& keyboard) {
    // The flags must be read before the reset below clears them; updateKeyLine then reports both
    // paddles up.
    if (keyboard.keypadZeroDown) releaseExtended(scanInsert);
    if (keyboard.downArrowDown) releaseExtended(scanDown);
    keyboard = SdlKeyboard{};
    updateKeyLine(keyboard);
}

}  // namespace machine
