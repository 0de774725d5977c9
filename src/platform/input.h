// What the player gives the game: the keyboard and lines typed, the Morse key and the keyer,
// the watch of the keying, the events of the function keys and the timer.
//
// Each group's heading names its file in platform/machine/input/, which every backend shares.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// ---- Line input: read_line.cpp ------------------------------------------------------------

// Prompt, then "? " when asked, then a line with echo until Enter. With lastColumn the
// answer stays on the row it starts on and ends at that column: further characters are
// ignored. Without it the answer runs on over the following rows.
std::string readLine(const std::string& prompt, bool questionMark,
                     std::optional<int> lastColumn = std::nullopt);
// As readLine, for a number: empty gives 0; anything else that is not a number shows
// "Redo from start" and asks again.
double readNumberLine(const std::string& prompt, bool questionMark,
                      std::optional<int> lastColumn = std::nullopt);

// ---- The keyboard: keyboard.cpp -----------------------------------------------------------

// "" when nothing waits, one byte for an ordinary key, "\0" + scan code for an extended key.
std::string pollKey();
// Where the backend idles until input (a page), sleeps up to `seconds` or until a key is typed
// or the timer or a frame falls due, so that a loop polling keys against a deadline need not
// spin; elsewhere it returns at once and the loop's polls stay as they were.
void idleForKey(double seconds);
// The PC scan codes of the extended keys. Keypad 0 (Insert) and the Down arrow, which has no
// other use, are straight keys as well.
enum Scan : int {
    scanF1 = 59,
    scanF10 = 68,
    scanF11 = 133,
    scanF12 = 134,
    scanUp = 72,
    scanLeft = 75,
    scanRight = 77,
    scanDown = 80,
    scanInsert = 82,
    scanHome = 71,
    scanEnd = 79,
    scanDelete = 83,
};

// ---- The Morse key: keyboard.cpp ----------------------------------------------------------

int readKeyPort();
int readKeyboardScan();
bool keyIsDown(int keyIdleStatus);
// [s] how long the key had been down when keyIsDown last found it so, from when it went down
// where that is known (a key event's time), else from the first reading that found it down;
// 0 when it found the key up.
double keyHeldSeconds();

// ---- The keyer: keyer.cpp -----------------------------------------------------------------

// PARIS, a word of 50 dot lengths, keyed wpm times in the 60 s of a minute: a dot lasts this
// many seconds over the words a minute.
inline constexpr double parisDotSecondsAtOneWpm = 1.2;
// [s] a dot at `wpm` words a minute.
constexpr double dotSeconds(double wpm) { return parisDotSecondsAtOneWpm / wpm; }
// [words a minute] of a dot `dotMs` milliseconds long.
constexpr double wordsPerMinuteOfDotMs(double dotMs) { return 1000 * parisDotSecondsAtOneWpm / dotMs; }
// [s] the keyer's dot while paddles drive it; nothing for a straight key.
std::optional<double> keyerDotSeconds();

// ---- The watch of the keying: key_watch.cpp -----------------------------------------------

// Break-in: from watchKeying on, every wait notes when the key goes down and up, so keying
// begun while a station sends is measured from its first press.
void watchKeying(int keyIdleStatus);
// The key has gone down since watchKeying.
bool keyingSeen();
// Ends the watch: [s] each run of the key since its first press, down and up in turn, the
// last one still running; empty when the key stayed up.
std::vector<double> endKeyingWatch();

// ---- Events: events.cpp -------------------------------------------------------------------

// The keys that raise an event of their own, numbered as their event slots.
enum class GameKey {
    f1 = 1,
    f2,
    f3,
    f4,
    f5,
    f6,
    f7,
    f8,
    f9,
    f10,
    cursorUp,
    cursorLeft,
    cursorRight,
    f12 = 31,
};
using Handler = std::function<void()>;
void onFunctionKey(GameKey key, Handler handler);
void enableFunctionKey(GameKey key);
void disableFunctionKey(GameKey key);
bool functionKeyEnabled(GameKey key);
// Runs at the next step boundary with the key when a key whose event is switched off is
// pressed (the press still goes to the keyboard buffer as an ordinary key), so that the game
// can say why nothing happens; never inside itself.
void onSwitchedOffKey(std::function<void(GameKey key)> handler);
void onTimer(double seconds, Handler handler);
void enableTimer();
void disableTimer();
bool timerEnabled();

// Runs when the user closes the window or the process is told to stop, before the program
// ends (the game saves its record there).
void onClose(Handler handler);

}  // namespace platform
