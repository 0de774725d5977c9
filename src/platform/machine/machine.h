// The machine behind the platform operations, shared by every backend: what a backend and
// the application (options, scripted sessions, tests) may reach. The game never includes it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/input.h"
#include "platform/machine/key_names.h"
#include "platform/run.h"
#include "platform/screen.h"
#include "platform/sound.h"

namespace machine {

inline constexpr int screenWidth = 640;
inline constexpr int screenHeight = 480;
using platform::textColumns;
using platform::textRows;
inline constexpr int audioRate = 48000;
// One pass of a counted loop; a key-sampling tick of the shipped record's 4 passes
// (shippedLoopCalibration, state/core_state.h) is then 0.8 ms.
inline constexpr double countedLoopPassSeconds = 0.0002;

// What a backend provides: a clock, a way to wait on it, a place to show frames and whether
// an audio device pulls the sound. Everything else is written once in the machine.
struct Backend {
    virtual ~Backend() = default;
    // Monotonic seconds since the session started.
    virtual double now() = 0;
    // Seconds since the epoch whose UTC fields are the date and time the game shows and
    // plays by (JST, or the computer's local time).
    virtual double wallClock() = 0;
    // Sleeps (or jumps the virtual clock) until t, taking in input meanwhile; a t already
    // past only takes in input.
    virtual void waitUntil(double t) = 0;
    // Shows the 640x480 palette-index framebuffer; called at most about 60 times a second,
    // and no more often than the display shows frames.
    virtual void present(const std::uint8_t* pixels) = 0;
    // [Hz] how often the display shows a frame, or 0 where that is not known.
    virtual double displayRefreshHz() { return 0; }
    // True when an audio device pulls samples through renderAudio; otherwise the machine
    // renders on the clock and hands the samples to audioOut.
    virtual bool hasAudioDevice() = 0;
    virtual void audioOut(const float* samples, std::size_t count) = 0;
    // False when audioOut keeps nothing: the machine then moves the sound on without
    // rendering it (the timing is the same, for the clock never waits on samples).
    virtual bool keepsAudio() { return true; }
    // True when the clock moves without waiting (real time), false when only waiting moves it.
    virtual bool clockMovesByItself() { return false; }
    // True when waitForInput wakes as input arrives. The machine may then sleep through several
    // key-sampling ticks and run them late, each reading the key as it was when it was due.
    virtual bool wakesOnInput() { return false; }
    // Sleeps until t or until input arrives, whichever is first, without taking the input in;
    // true when input waits. Called only when wakesOnInput(); a backend that cannot keeps
    // this plain sleep.
    virtual bool waitForInput(double t) {
        waitUntil(t);
        return false;
    }
    // Safe from any thread: the current or next waitForInput returns true (a watcher thread
    // saw the key change).
    virtual void wake() {}
    // True when a typed question forgets the keys typed before it was drawn (a page, where a
    // late answer to the timed date question ran into the call sign); false keeps them as
    // type-ahead, which scripted sessions and the desktop's players rely on.
    virtual bool dropsTypeAhead() { return false; }
    // True when a question waiting for a typed key sleeps until input arrives or something
    // else falls due, instead of waking every few milliseconds (a page, where each wake-up is
    // a browser task); called only when wakesOnInput().
    virtual bool idlesUntilInput() { return false; }
    // True when the backend sounds the side tone itself, nearer the key than the blocks
    // renderAudio renders (a web page's audio thread): the machine then hands it every change
    // instead of mixing the tone in.
    virtual bool soundsSideTone() { return false; }
    // The side tone at pitchHz opens or closes for the key's change at machine time `at`.
    virtual void sideTone(bool /*open*/, double /*at*/, double /*pitchHz*/) {}
};

// Something that feeds input on its own schedule (the scripted session): the machine wakes
// at its next event time and lets it deliver, and tells it after every step boundary.
struct InputSource {
    virtual ~InputSource() = default;
    // Time of the next scheduled input, or a large value when none.
    virtual double nextEventTime() = 0;
    // Delivers everything scheduled up to and including t.
    virtual void deliverUntil(double t) = 0;
    // Called at each step boundary, after input and before handlers.
    virtual void atStepBoundary() = 0;
};

struct Config {
    std::filesystem::path dataDir;
    // Directory for drive letters other than c; default dataDir / "drives" / letter.
    std::function<std::filesystem::path(char letter)> driveDir;
    // Unifont's .hex, or the compact glyph file the build makes of it.
    std::filesystem::path fontFile = "/usr/share/unifont/unifont_jp.hex";
    double randomSeed = 0;
    platform::Language language = platform::Language::japanese;
};

// Starts (or restarts, for tests) the machine on a backend: clears the screen, events,
// keyboard buffer, files and sound.
void start(Backend& backend, const Config& config);
// Detaches the backend (whose lifetime may end now); an open output file is discarded.
void stop();
void setInputSource(InputSource* source);
Backend& backend();

// ---- time and steps ----
double now();
// Waits until t, then runs a step boundary.
void waitUntil(double t);
// Input, timer, pending handlers. Called by every operation that can take time.
void stepBoundary();

// ---- input from backends and scripts ----
// The PC scan codes of the extended keys (platform/input.h).
using enum platform::Scan;
void pressCharacter(char c);     // an ordinary key (Enter is '\r', Backspace '\b', Esc 27)
void pressExtended(int scan);    // function and cursor keys, keypad 0 (Insert)
void releaseExtended(int scan);  // keeps the last scan code as the keyboard controller would
// The key's event was raised and has not run yet: a press now would be merged into it.
bool keyEventPending(int scan);
// keyboard: the keyboard's paddles in straight mode; straightKeys: the keyboard's straight
// keys besides keypad 0 and Down (which key by their scan codes), in every mode.
enum class KeyLine { keyboard, script, straightKeys };
void setKeyLine(KeyLine line, bool down);  // straight-key sources that act on the port status
// A port status source (the serial key): bits it clears are added to the idle status. A polled
// reader is read at every reading of the port, so key-sampling ticks keep waking on time.
void setPortReader(std::function<int()> reader);
// A port whose changes a watcher thread timestamps, waking the backend at each (Backend::wake):
// statusAt(t) is the status it had at machine time t, and while `watched` holds, key-sampling
// ticks may run late. Replaces any port reader; setPortReader({}) removes it.
struct WatchedPort {
    std::function<int(double t)> statusAt;
    std::function<bool()> watched;
};
void setWatchedPort(WatchedPort port);

// ---- paddles and the keyer ----
enum class KeyMode { straight, iambicA, iambicB };
inline constexpr double keyerLowestWpm = 5;
inline constexpr double keyerHighestWpm = 60;
// The keyboard's keys that are the Morse key, by USB usage (key_names.h): straight keys key
// past the keyer in every mode; the dit and dah keys are paddles in the keyer's modes and
// straight keys in straight mode. A key appears in one list at most.
struct MorseKeys {
    std::vector<int> straight{usageKeypad0, usageDown};
    std::vector<int> dit{usageLeftCtrl};
    std::vector<int> dah{usageRightCtrl};
    bool operator==(const MorseKeys&) const = default;
};
struct KeyerSettings {
    KeyMode mode = KeyMode::straight;
    double wpm = 20;          // [words a minute, a dot 1.2/wpm s] within keyerLowestWpm..keyerHighestWpm
    bool paddleSwap = false;  // for left-handed operators
    MorseKeys keys = {};
};
// machine::start sets them back to the straight key at 20 WPM.
void setKeyerSettings(const KeyerSettings& settings);
const KeyerSettings& keyerSettings();
// The keyer's speed changed while playing, within its bounds.
void stepKeyerSpeed(double step);
enum class Paddle { dit, dah };
// The paddle a contact wired as dit (left Ctrl, DSR) or dah (right Ctrl, CTS) stands for.
Paddle wiredPaddle(Paddle wiredAs);
enum class PaddleSource { keyboard, serial, script };
// The logical dit or dah paddle of a source closed or opened at machine time `at`. In
// straight mode either paddle of the keyboard or the script is its straight key line.
void setPaddle(PaddleSource source, Paddle paddle, bool down, double at);
// ---- the keyboard's Morse keys: input/morse_keys.cpp ----
enum class KeyRole { none, straight, dit, dah };
// The part the key of this USB usage plays by the keyer's settings.
KeyRole keyRole(int usage);
// A key of the keyboard went down or up at machine time `at`. A Morse key keys (a paddle of
// the keyboard, or a straight key) and gives true: the backend then passes on nothing of it,
// not even the text it types. Repeats of keypad 0 and Down press their scan codes again, as
// the keyboard controller did; other repeats change nothing. False for any other key.
bool passMorseKey(int usage, bool down, bool repeat, double at);
// Lets go of every Morse key held, when the window loses the keyboard.
void releaseMorseKeys();

// The window was closed or a signal arrived: at the next step boundary the onClose handler
// runs once and the program ends; a second request while it runs ends the program at once.
// Safe to call from a signal handler.
void requestClose();
// A close was asked for and has not been served yet: what runs before the machine starts (the
// loading of a script) stops on it.
bool closeRequested();

// ---- what each key source sees (the key test) ----
struct KeySourceChange {
    std::string source;  // "keyboard", "serial /dev/ttyUSB0", "MIDI NAME (C:P)", "script"
    std::string line;    // the key or line of the source: "[", "DSR", "C# dit"
    bool down = false;
    double at = 0;  // [machine seconds]
};
// While watched, every source notes each change of its keys or lines here, from any thread;
// takeKeySourceChanges hands them over in the order they came. Nothing is kept unwatched.
void watchKeySources(bool on);
void noteKeySourceChange(KeySourceChange change);
std::vector<KeySourceChange> takeKeySourceChanges();

// ---- screen ----
// 0xRRGGBB of the 16 standard VGA colours, by palette index.
const std::array<std::uint32_t, 16>& palette();
// What the user sees: the picture with the text cursor over it, row by row from the top.
const std::uint8_t* framebuffer();
// True when the frame changed since the last call (independent of presentIfDue).
bool takeFrameDirty();
// Row 1..30 of the text grid as UTF-8.
std::string textRowUtf8(int row);
// A frame is shown when it changed and at most this often.
void presentIfDue();

// ---- sound ----
// Called from the audio device's callback (another thread) at machine time nowSeconds: mono
// float samples. The times of the callbacks tie the stream to the clock.
void renderAudio(float* out, std::size_t count, double nowSeconds);

// ---- clock ----
// The current time in the form Backend::wallClock returns: seconds since the epoch with an
// offset added, so that the UTC fields are the wanted date and time.
// JST, UTC+9 whatever the computer's zone: the clock the game is played by.
double jstEpochSeconds();
// The computer's local time (the zone's offset added).
double localEpochSeconds();

// ---- files (tests) ----
// Makes file operations on a drive ('c' also stands for paths without a drive) fail with
// `code` at the given point, `times` times or, when negative, until cleared. A close fault
// strikes after the data is written and before the file replaces the old one.
enum class FaultPoint { openInput, openOutput, write, close };
void simulateFileFault(char drive, int code, FaultPoint at, int times = -1);
void clearFileFaults();

// ---- files (the program) ----
// True once the program had to keep lines in a rescue file: it must end with a failure status.
bool dataRescued();
// Removes the temporary files that saves cut short (a kill, a power cut) left in dir, those
// not changed for minimumAgeSeconds: a younger one may belong to a save still running.
void removeLeftoverTemporaries(const std::filesystem::path& dir, double minimumAgeSeconds);
// Holds a data directory for as long as the object lives, so that no second game on it can lose
// the first one's record and logs. Another process holding it is told by its process id,
// where the system tells that (0 when not).
class DirectoryLock {
public:
    DirectoryLock() = default;
    ~DirectoryLock();
    DirectoryLock(const DirectoryLock&) = delete;
    DirectoryLock& operator=(const DirectoryLock&) = delete;
    // True when this process holds `dir` now: also when the system has no such locks.
    bool take(const std::filesystem::path& dir, long& holder);

private:
    int fd_ = -1;
};
// Writes a whole file outside the game's drives through a fresh temporary beside it (never a
// link that was there), synced before it replaces `target` atomically; 0 or an errno.
int replaceHostFile(const std::filesystem::path& target, const std::string& bytes);

// ---- read-outs ----
// What says the read-outs: the speech service, the Morse voice or a web page's live region.
struct Speaker {
    virtual ~Speaker() = default;
    // Said after what is being said.
    virtual void say(const std::string& utf8Text) = 0;
    // Silent at once, with nothing left to say.
    virtual void stop() = 0;
};
// machine::start sets them off. The speaker may be null (a scripted run keeps only the
// transcript) and must outlive the run.
void setReadOut(platform::ReadOutMode mode, Speaker* speaker);
// The read-outs keyed in Morse: tones heard at their pitch on the audio clock from now on,
// beside whatever the game sounds; replaces the keying before, and no tones is silence.
struct ReadOutKeying {
    double pitchHz = 0;
    std::vector<platform::NeighbourKeying::Tone> tones;  // in order, apart
};
void setReadOutKeying(const ReadOutKeying& keying);
// A read-out in its parts: words to say, and call signs and abbreviations to spell.
struct ReadOutPart {
    std::string utf8Text;
    bool spelt = false;
};
// A word of ASCII capitals, digits and signs with at least one capital ("JA1ABC", "CQ",
// "5NN", "Y/N", "K") is spelt, and a letter that is the whole read-out (a key typed);
// punctuation around a word and the blanks go with the words said.
std::vector<ReadOutPart> readOutParts(const std::string& utf8Text);

// ---- trace ----
struct TraceListener {
    virtual ~TraceListener() = default;
    virtual void sent(int pitchHz, const std::string& utf8Text) = 0;
    virtual void decoded(const std::string& utf8Text) = 0;
    virtual void operatorTurn() {}
    virtual void band(const std::string& /*utf8Text*/) {}
    // A read-out begins.
    virtual void said(const std::string& /*utf8Text*/) {}
};
void setTraceListener(TraceListener* listener);
// How often the game has come to wait for the operator's keying since the machine started.
long operatorTurns();

// Thrown through the game when the program ends (menu quit, window closed, script end).
struct ProgramEnd {};

}  // namespace machine
