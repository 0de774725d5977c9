/*
 * Looks up keyboard keys in one fixed table that ties a USB usage number to a readable name and to
 * the browser's code for the key. Lookups by name, usage or code share one linear search and
 * differ only in the test they hand it; a key with no row gives an empty optional. A separate test
 * on plain usage numbers tells which keys belong to the game and does not consult the table.
 * Nothing here changes after the table is built, so calls may come in any order.
 */
#include "platform/machine/key_names.h"

#include <algorithm>
#include <cctype>
#include <span>

namespace machine {
namespace {

// Each row is usage, name, browser code. The table is static, so the span outlives the call.
// Usages without a row, such as 50 or 57, are simply not found.
std::span<const KeyboardKey> keys() {
    // clang-format off
    static const KeyboardKey table[] = {
        {4, "A", "KeyA"}, {5, "B", "KeyB"}, {6, "C", "KeyC"}, {7, "D", "KeyD"}, {8, "E", "KeyE"},
        {9, "F", "KeyF"}, {10, "G", "KeyG"}, {11, "H", "KeyH"}, {12, "I", "KeyI"},
        {13, "J", "KeyJ"}, {14, "K", "KeyK"}, {15, "L", "KeyL"}, {16, "M", "KeyM"},
        {17, "N", "KeyN"}, {18, "O", "KeyO"}, {19, "P", "KeyP"}, {20, "Q", "KeyQ"},
        {21, "R", "KeyR"}, {22, "S", "KeyS"}, {23, "T", "KeyT"}, {24, "U", "KeyU"},
        {25, "V", "KeyV"}, {26, "W", "KeyW"}, {27, "X", "KeyX"}, {28, "Y", "KeyY"},
        {29, "Z", "KeyZ"}, {30, "1", "Digit1"}, {31, "2", "Digit2"}, {32, "3", "Digit3"},
        {33, "4", "Digit4"}, {34, "5", "Digit5"}, {35, "6", "Digit6"}, {36, "7", "Digit7"},
        {37, "8", "Digit8"}, {38, "9", "Digit9"}, {39, "0", "Digit0"},
        {40, "Return", "Enter"}, {41, "Escape", "Escape"}, {42, "Backspace", "Backspace"},
        {43, "Tab", "Tab"}, {44, "Space", "Space"}, {45, "-", "Minus"}, {46, "=", "Equal"},
        {47, "[", "BracketLeft"}, {48, "]", "BracketRight"}, {49, "\\", "Backslash"},
        {51, ";", "Semicolon"}, {52, "'", "Quote"}, {53, "`", "Backquote"}, {54, ",", "Comma"},
        {55, ".", "Period"}, {56, "/", "Slash"},
        {58, "F1", "F1"}, {59, "F2", "F2"}, {60, "F3", "F3"}, {61, "F4", "F4"}, {62, "F5", "F5"},
        {63, "F6", "F6"}, {64, "F7", "F7"}, {65, "F8", "F8"}, {66, "F9", "F9"}, {67, "F10", "F10"},
        {68, "F11", "F11"}, {69, "F12", "F12"},
        {73, "Insert", "Insert"}, {74, "Home", "Home"}, {75, "PageUp", "PageUp"},
        {76, "Delete", "Delete"}, {77, "End", "End"}, {78, "PageDown", "PageDown"},
        {79, "Right", "ArrowRight"}, {80, "Left", "ArrowLeft"}, {usageDown, "Down", "ArrowDown"},
        {82, "Up", "ArrowUp"},
        {84, "Keypad/", "NumpadDivide"}, {85, "Keypad*", "NumpadMultiply"},
        {86, "Keypad-", "NumpadSubtract"}, {87, "Keypad+", "NumpadAdd"},
        {88, "KeypadEnter", "NumpadEnter"},
        {89, "Keypad1", "Numpad1"}, {90, "Keypad2", "Numpad2"}, {91, "Keypad3", "Numpad3"},
        {92, "Keypad4", "Numpad4"}, {93, "Keypad5", "Numpad5"}, {94, "Keypad6", "Numpad6"},
        {95, "Keypad7", "Numpad7"}, {96, "Keypad8", "Numpad8"}, {97, "Keypad9", "Numpad9"},
        {usageKeypad0, "Keypad0", "Numpad0"}, {99, "Keypad.", "NumpadDecimal"},
        {usageLeftCtrl, "LeftCtrl", "ControlLeft"}, {225, "LeftShift", "ShiftLeft"},
        {226, "LeftAlt", "AltLeft"}, {227, "LeftGUI", "MetaLeft"},
        {usageRightCtrl, "RightCtrl", "ControlRight"}, {229, "RightShift", "ShiftRight"},
        {230, "RightAlt", "AltRight"}, {231, "RightGUI", "MetaRight"},
    };
    // clang-format on
    return table;
}

// Equal but for letter case. The sizes are compared first because std::equal would otherwise read
// past the end of a shorter b.
bool sameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // std::tolower is undefined for negative values, which a plain char may hold, hence
               // the casts.
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// The first matching row wins, and the caller gets a copy of it.
template <typename Matches>
std::optional<KeyboardKey> find(Matches matches) {
    const auto& k = keys();
    const auto found = std::find_if(k.begin(), k.end(), matches);
    if (found == k.end()) return std::nullopt;
    return *found;
}

// These must agree with the usages in the table's rows.
constexpr int usageF1 = 58, usageF12 = 69;
constexpr int usageEnter = 40, usageBackspace = 42, usagePageUp = 75, usagePageDown = 78;
constexpr int usageRight = 79, usageLeft = 80, usageUp = 82, usageKeypadEnter = 88;

}  // namespace

std::optional<KeyboardKey> keyNamed(std::string_view name) {
    // SDL calls Enter "Return"; the issue's players and the browser say Enter.
    if (sameName(name, "Enter")) return keyOfUsage(usageEnter);
    // Either column will do: "down" matches a name and "arrowdown" the code of the same row.
    return find([name](const KeyboardKey& k) { return sameName(name, k.name) || sameName(name, k.code); });
}

std::optional<KeyboardKey> keyOfUsage(int usage) {
    return find([usage](const KeyboardKey& k) { return k.usage == usage; });
}

// Unlike keyNamed, this heeds case: "KeyA" is found, "keya" is not.
std::optional<KeyboardKey> keyOfCode(std::string_view code) {
    return find([code](const KeyboardKey& k) { return code == k.code; });
}

// Down is left out of the arrows, and so is keypad 0: both can be straight keys by scan code in
// morse_keys.cpp.
bool isGameKey(int usage) {
    // The range test relies on F1 to F12 having consecutive usages, 58 to 69.
    return (usage >= usageF1 && usage <= usageF12) || usage == usageLeft || usage == usageRight ||
           usage == usageUp || usage == usageEnter || usage == usageKeypadEnter || usage == usageBackspace ||
           usage == usagePageUp || usage == usagePageDown;
}

}  // namespace machine
