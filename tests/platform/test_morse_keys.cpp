// The keyboard's keys set to be the Morse key, in the window and in the page: a key that keys
// types nothing, a default key set free acts as itself, and either edition reads a key alike.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>

#include "platform/input.h"
#include "platform/machine/input/key_lines.h"
#include "platform/machine/machine.h"
#include "platform/sdl/sdl_keyboard.h"
#include "platform/web/web_keys.h"
#include "support/sdl_events.h"
#include "support/test_machine.h"

namespace {

machine::KeyerSettings bracketAdapter(machine::KeyMode mode) {
    machine::KeyerSettings settings;
    settings.mode = mode;
    settings.keys.dit = {SDL_SCANCODE_LEFTBRACKET};
    settings.keys.dah = {SDL_SCANCODE_RIGHTBRACKET};
    settings.keys.straight = {SDL_SCANCODE_SPACE};
    return settings;
}

// A key pressed in the window as SDL reports it (the key, then the text it types) and let go:
// what reached the keyboard buffer, and whether the key was down while held.
struct Pressed {
    std::string typed;
    bool keyed;
};

Pressed pressInWindow(SDL_Scancode code, const char* text) {
    const int idle = platform::readKeyPort();
    machine::SdlKeyboard keyboard;
    machine::passKeyboardEvent(keyEvent(SDL_KEYDOWN, code), keyboard);
    if (*text) machine::passKeyboardEvent(textEvent(text), keyboard);
    machine::waitUntil(machine::now() + 0.01);
    const bool keyed = platform::keyIsDown(idle);
    machine::passKeyboardEvent(keyEvent(SDL_KEYUP, code), keyboard);
    machine::waitUntil(machine::now() + 0.3);
    std::string typed;
    for (std::string key; !(key = platform::pollKey()).empty();) typed += key;
    return {typed, keyed};
}

TEST(MorseKeys, AKeyThatKeysTypesNothingAndADefaultKeySetFreeActsAsItself) {
    const struct {
        bool bracketAdapter;
        SDL_Scancode code;
        const char* text;
        Pressed expected;
    } cases[] = {
        {false, SDL_SCANCODE_LEFTBRACKET, "[", {"[", false}},
        {false, SDL_SCANCODE_KP_0, "0", {std::string("\0R", 2), true}},
        {false, SDL_SCANCODE_LCTRL, "", {"", true}},
        {true, SDL_SCANCODE_LEFTBRACKET, "[", {"", true}},
        {true, SDL_SCANCODE_RIGHTBRACKET, "]", {"", true}},
        {true, SDL_SCANCODE_SPACE, " ", {"", true}},
        // Keypad 0 types its digit, Down and Ctrl do nothing.
        {true, SDL_SCANCODE_KP_0, "0", {"0", false}},
        {true, SDL_SCANCODE_DOWN, "", {"", false}},
        {true, SDL_SCANCODE_LCTRL, "", {"", false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(SDL_GetScancodeName(c.code)) + (c.bracketAdapter ? " set to brackets" : ""));
        TestMachine m;
        if (c.bracketAdapter) machine::setKeyerSettings(bracketAdapter(machine::KeyMode::straight));
        const Pressed pressed = pressInWindow(c.code, c.text);
        EXPECT_EQ(pressed.typed, c.expected.typed);
        EXPECT_EQ(pressed.keyed, c.expected.keyed);
    }
}

TEST(MorseKeys, TwoKeysOfOnePartHoldItUntilBothAreUp) {
    TestMachine m;
    machine::KeyerSettings settings = bracketAdapter(machine::KeyMode::straight);
    settings.keys.dit.push_back(SDL_SCANCODE_LCTRL);
    machine::setKeyerSettings(settings);
    const int idle = platform::readKeyPort();
    machine::SdlKeyboard keyboard;
    machine::passKeyboardEvent(keyEvent(SDL_KEYDOWN, SDL_SCANCODE_LEFTBRACKET), keyboard);
    machine::passKeyboardEvent(keyEvent(SDL_KEYDOWN, SDL_SCANCODE_LCTRL), keyboard);
    machine::passKeyboardEvent(keyEvent(SDL_KEYUP, SDL_SCANCODE_LEFTBRACKET), keyboard);
    EXPECT_TRUE(platform::keyIsDown(idle));
    machine::passKeyboardEvent(keyEvent(SDL_KEYUP, SDL_SCANCODE_LCTRL), keyboard);
    EXPECT_FALSE(platform::keyIsDown(idle));
}

TEST(MorseKeys, AStraightKeyKeysPastTheKeyerWhereTheDitKeyMakesAWholeDit) {
    TestMachine m;
    machine::setKeyerSettings(bracketAdapter(machine::KeyMode::iambicA));
    const int idle = platform::readKeyPort();
    for (const SDL_Scancode code : {SDL_SCANCODE_SPACE, SDL_SCANCODE_LEFTBRACKET}) {
        machine::SdlKeyboard keyboard;
        machine::passKeyboardEvent(keyEvent(SDL_KEYDOWN, code), keyboard);
        machine::passKeyboardEvent(keyEvent(SDL_KEYUP, code), keyboard);
        // Let go at once: only the keyer's dit (60 ms at 20 WPM) holds the line.
        EXPECT_EQ(platform::keyIsDown(idle), code == SDL_SCANCODE_LEFTBRACKET) << SDL_GetScancodeName(code);
        machine::waitUntil(machine::now() + 0.2);
    }
}

// The page reads a key by its DOM code as the window reads it by its scan code.
TEST(MorseKeys, ThePageLinesOfEachKeyFollowTheSameSettings) {
    TestMachine m;
    const struct {
        const char* code;
        int defaults;
        int brackets;
    } cases[] = {
        {"ControlLeft", machine::dsrLine, 0},
        {"ControlRight", machine::ctsLine, 0},
        {"Numpad0", machine::dcdLine, 0},
        {"BracketLeft", 0, machine::dsrLine},
        {"BracketRight", 0, machine::ctsLine},
        {"Space", 0, machine::dcdLine},
        {"ArrowDown", 0, 0},  // keys by its scan code while it is a straight key
        {"KeyA", 0, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(machine::keyLineBit(c.code), c.defaults) << c.code;
    machine::setKeyerSettings(bracketAdapter(machine::KeyMode::straight));
    for (const auto& c : cases) EXPECT_EQ(machine::keyLineBit(c.code), c.brackets) << c.code;
    EXPECT_EQ(machine::keyRoleOfCode("ArrowDown"), machine::KeyRole::none);
}

// The settings name a key as SDL does, without its blanks: every key the settings know.
TEST(MorseKeys, EveryKeyIsNamedAsSdlNamesItsScanCode) {
    int known = 0;
    for (int usage = 0; usage < SDL_NUM_SCANCODES; ++usage) {
        const auto key = machine::keyOfUsage(usage);
        if (!key) continue;
        ++known;
        std::string sdl = SDL_GetScancodeName(static_cast<SDL_Scancode>(usage));
        std::erase(sdl, ' ');
        EXPECT_EQ(key->name, sdl) << usage;
        EXPECT_EQ(machine::keyNamed(sdl)->usage, usage) << sdl;
        EXPECT_EQ(machine::keyOfCode(key->code)->usage, usage) << key->code;
    }
    EXPECT_GT(known, 0);
}

}  // namespace
