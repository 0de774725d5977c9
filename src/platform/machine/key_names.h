// The keyboard's keys by name, for the settings that make keys the Morse key: each key's USB
// usage code (which SDL's scan codes are), SDL's name of it without blanks ("LeftCtrl",
// "Keypad0", "[") and the browser's code for it ("ControlLeft", "Numpad0", "BracketLeft").
// Keys are known by their place on the keyboard, as a USB adapter sends them, whatever the
// layout makes them type.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace machine {

struct KeyboardKey {
    int usage;         // USB usage code, SDL's scan code
    const char* name;  // SDL's name without blanks
    const char* code;  // the browser's KeyboardEvent.code
};

inline constexpr int usageDown = 81;
inline constexpr int usageKeypad0 = 98;
inline constexpr int usageLeftCtrl = 224;
inline constexpr int usageRightCtrl = 228;

// The key SDL or the browser names so, in any letter case ("[", "leftctrl", "BracketLeft").
std::optional<KeyboardKey> keyNamed(std::string_view name);
std::optional<KeyboardKey> keyOfUsage(int usage);
std::optional<KeyboardKey> keyOfCode(std::string_view code);

// The keys the game acts on itself, which cannot be the Morse key: F1-F12, the dial's Left
// and Right, Up, Enter, Backspace, Page Up and Page Down.
bool isGameKey(int usage);
inline constexpr const char* gameKeysText =
    "F1-F12, the arrows Left, Right and Up, Enter, Backspace, Page Up and Page Down";

}  // namespace machine
