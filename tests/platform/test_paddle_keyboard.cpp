// The window's keyboard as paddles: left Ctrl dit, right Ctrl dah, the swap, and the two
// keys that change the keyer's speed.
#include <gtest/gtest.h>

#include "platform/input.h"
#include "platform/machine/machine.h"
#include "platform/sdl/sdl_keyboard.h"
#include "support/sdl_events.h"
#include "support/test_machine.h"

namespace {

// Left Ctrl tapped; whether the key line is still down two dots later, when a dit is over
// and a dah is not.
bool leftCtrlSendsADah(bool swap) {
    TestMachine m;
    machine::setKeyerSettings({machine::KeyMode::iambicA, 20, swap});
    const int idle = platform::readKeyPort();
    machine::SdlKeyboard keyboard;
    machine::passKeyboardEvent(keyEvent(SDL_KEYDOWN, SDL_SCANCODE_LCTRL), keyboard);
    machine::passKeyboardEvent(keyEvent(SDL_KEYUP, SDL_SCANCODE_LCTRL), keyboard);
    EXPECT_TRUE(platform::keyIsDown(idle));
    machine::waitUntil(machine::now() + 2 * 0.06);
    return platform::keyIsDown(idle);
}

TEST(PaddleKeyboard, LeftCtrlIsTheDitUnlessSwapped) {
    EXPECT_FALSE(leftCtrlSendsADah(false));
    EXPECT_TRUE(leftCtrlSendsADah(true));
}

TEST(PaddleKeyboard, EitherCtrlIsTheStraightKey) {
    TestMachine m;
    const int idle = platform::readKeyPort();
    machine::SdlKeyboard keyboard;
    for (SDL_Scancode code : {SDL_SCANCODE_LCTRL, SDL_SCANCODE_RCTRL}) {
        machine::passKeyboardEvent(keyEvent(SDL_KEYDOWN, code), keyboard);
        machine::waitUntil(machine::now() + 1);
        EXPECT_TRUE(platform::keyIsDown(idle));
        machine::passKeyboardEvent(keyEvent(SDL_KEYUP, code), keyboard);
        EXPECT_FALSE(platform::keyIsDown(idle));
    }
}

TEST(PaddleKeyboard, PageUpAndPageDownStepTheKeyerSpeed) {
    TestMachine m;
    machine::setKeyerSettings({machine::KeyMode::iambicB, 25, false});
    machine::SdlKeyboard keyboard;
    machine::passKeyboardEvent(keyEvent(SDL_KEYDOWN, SDL_SCANCODE_PAGEUP), keyboard);
    EXPECT_EQ(machine::keyerSettings().wpm, 26);
    for (int i = 0; i < 3; ++i)
        machine::passKeyboardEvent(keyEvent(SDL_KEYDOWN, SDL_SCANCODE_PAGEDOWN), keyboard);
    EXPECT_EQ(machine::keyerSettings().wpm, 23);
    // Nothing reaches the keyboard buffer.
    EXPECT_EQ(platform::pollKey(), "");
}

}  // namespace
