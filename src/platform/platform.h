// The game's only door to the machine: screen, keyboard and events, sound, the Morse key,
// clock and random numbers, sequential files. Every operation that can take time is a step
// boundary: input is taken in and pending event handlers run before it returns.
//
// Text is Shift-JIS bytes throughout (a byte is a column, a double-byte character two);
// `sjis` converts a UTF-8 source literal once.
//
// The declarations come in groups; each group's heading names the file of platform/machine/
// that defines it, for every backend.
#pragma once

#include <cstdint>
#include <functional>
#include <numbers>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform {

// ---- The run: machine/machine.cpp ---------------------------------------------------------

// The language of the interface's texts, chosen for the run.
enum class Language { japanese, english };
Language language();
// Ends the program (the menu's quit). Never returns: unwinds to main.
[[noreturn]] void endProgram();
// Thrown when the program ends without a handler for a failure (missing data file, bad
// data): the message names the file and what was wrong.
struct FatalError : std::runtime_error {
    using std::runtime_error::runtime_error;
};
[[noreturn]] void fatal(const std::string& message);

// ---- Shift-JIS text: machine/shift_jis.cpp ------------------------------------------------

// The Shift-JIS form of a UTF-8 literal, converted on first use and kept.
const std::string& sjis(const char* utf8);
// Shift-JIS bytes back to UTF-8 (transcripts, screen checks, messages).
std::string toUtf8(const std::string& shiftJis);

// Latin letters in capitals; the bytes of double-byte characters stay as they are.
std::string upperCase(const std::string& text);
// Bytes of the character that starts at byte i: 2 for a double-byte character, else 1.
std::size_t characterLength(const std::string& text, std::size_t i);

// ---- Number forms: machine/number_form.cpp ------------------------------------------------

// The number form of printed and written numbers: " 5 ", "-5 ", " 51.5 ".
std::string numberText(double value);
// The value of text that is wholly a finite decimal number: a minus sign, digits with or
// without a point, an exponent; nothing else, no blanks. Nothing for anything else, and for
// a value too large or too small for a double.
std::optional<double> decimalValue(std::string_view text);
// The fewest digits that read back as the same double, as std::to_chars writes them: plain
// ("0.001", "1500") or with an exponent ("1e-07", "1.5e+20"), whichever is shorter.
std::string shortestDecimal(double value);

// ---- The text screen: machine/text.cpp; selectScreen screen.cpp, printUsing print_using.cpp ----

// 640x480, 16 colours, 80x30 text grid; resets viewports, window and text colour.
void selectScreen();

void locate(int row, int column);
// Also shows the underline cursor between the two scan lines (0..15 of the cell).
void locate(int row, int column, int startScan, int stopScan);
int cursorRow();
int cursorColumn();

void printText(const std::string& text, bool newline = false);
void printNumber(double value, bool newline = false);
// "#" runs are right-aligned numeric fields, "&" a whole text field; a number too wide for
// its field is printed whole behind "%".
using UsingValue = std::variant<double, std::string>;
void printUsing(const std::string& format, const std::vector<UsingValue>& values, bool newline = false);

void setTextColour(int colour);
int textColour();
// Row 1..30 of the text grid as shown (Shift-JIS), the blanks at its end left out.
std::string textRow(int row);

// 0 whole screen, 1 graphics viewport (whole screen when none), 2 text viewport.
void clearScreen(int region);
// Graphics viewport when one is set, else the whole screen.
void clearScreen();
void setTextViewport(int top, int bottom);
void resetTextViewport();

// ---- Line input: machine/read_line.cpp ----------------------------------------------------

// Prompt, then "? " when asked, then a line with echo until Enter. With lastColumn the
// answer stays on the row it starts on and ends at that column: further characters are
// ignored. Without it the answer runs on over the following rows.
std::string readLine(const std::string& prompt, bool questionMark,
                     std::optional<int> lastColumn = std::nullopt);
// As readLine, for a number: empty gives 0; anything else that is not a number shows
// "Redo from start" and asks again.
double readNumberLine(const std::string& prompt, bool questionMark,
                      std::optional<int> lastColumn = std::nullopt);

// ---- The keyboard: machine/keyboard.cpp ---------------------------------------------------

// "" when nothing waits, one byte for an ordinary key, "\0" + scan code for an extended key.
std::string pollKey();

// ---- Graphics (coordinates in the current window's units) ---------------------------------

// The viewport and window: machine/graphics_view.cpp.
void setViewport(int x1, int y1, int x2, int y2);
void resetViewport();
void setWindow(double x1, double y1, double x2, double y2, bool screenOriented);
void resetWindow();

// Lines and boxes: machine/lines.cpp; circles and arcs: circle.cpp; fills: flood_fill.cpp.
enum class Shape { line, box, filledBox };
void drawLine(double x1, double y1, double x2, double y2, int colour, Shape shape = Shape::line);
// Angles in radians, counter-clockwise; a negative angle also draws the radius to that end.
void drawCircle(double x, double y, double radius, int colour, double startAngle = 0,
                double endAngle = 2 * std::numbers::pi, double aspect = 1.0);
void floodFill(double x, double y, int paintColour, int borderColour);

// Images: machine/image.cpp.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // row by row from the top
};
void captureImage(double x1, double y1, double x2, double y2, Image& image);
// In a window with y growing upwards the point is the image's lower-left corner, otherwise
// its upper-left corner. Overwrites the pixels.
void putImage(double x, double y, const Image& image);

// ---- The key bar's place on the screen: constants, no code --------------------------------

// The boxes of F1-F10 side by side at the foot of the screen. The game draws them in the
// bar's viewport and window; a backend that takes pointer clicks maps them by the same place.
struct KeyBarPlace {
    int left, top, right, bottom;   // [pixels] the bar's viewport
    double unitsAcross, unitsHigh;  // the bar's window
    double cellUnits;               // each key's share of the bar, from its left
    double boxUnits;                // the box drawn from the left of its cell
    int keys;
};
inline constexpr KeyBarPlace keyBar{.left = 10,
                                    .top = 350,
                                    .right = 636,
                                    .bottom = 389,
                                    .unitsAcross = 90,
                                    .unitsHigh = 100,
                                    .cellUnits = 9,
                                    .boxUnits = 7,
                                    .keys = 10};

// ---- Sound: machine/sound.cpp -------------------------------------------------------------

inline constexpr double ticksPerSecond = 18.2;

// Each plays for durationTicks clock ticks and returns when it has (almost) finished, so that
// consecutive calls play back to back.
void tone(double frequencyHz, double durationTicks);
// The receiver's rasp between the stations, fluttering at flutterHz (below 100 Hz); its waits
// may end late, since nothing is keyed against it.
void receiverNoise(double flutterHz, double durationTicks);
void silence(double durationTicks);
// The pitch the side tone sounds at from its next opening on.
void setSideTonePitch(double frequencyHz);
void sideToneOn();
void sideToneOff();
// The buzzer for a counted loop of `passes` passes: on, the loop, off.
void buzz(long passes);
void beep();

// ---- Band conditions: machine/band_settings.cpp; conditionsRandom, stationsRandom clock.cpp

// How real the band sounds. Off is the band the game was made with: silent between the
// stations, every station at one loudness, every hand machine-perfect.
enum class BandConditions { off, gentle, real, tough };
struct BandSettings {
    BandConditions conditions = BandConditions::off;
    double farnsworthWpm = 0;  // [words a minute] overall speed of the stations' sending; 0 = off
    // The stations operate as hams on the air do (--stations lively): names and towns of their
    // country, greetings by their own hour, the procedure of the air. Off: the game's own texts.
    bool livelyStations = false;
    double filterWidthHz = 500;  // [Hz] the receiver's CW filter a run starts with
};
const BandSettings& bandSettings();
// The band conditions' own generator, seeded by `randomize` from the game's seed but apart
// from `random`, so that the game's draws keep their order whatever the conditions.
double conditionsRandom();  // [0, 1)
// The lively stations' own generator, apart from both of the others.
double stationsRandom();  // [0, 1)

// ---- What the receiver hears: machine/sound.cpp -------------------------------------------

// What the receiver hears besides the stations' clean tones; the default is a silent band.
struct ReceiverNoise {
    // Levels are of a clean station tone's RMS.
    double floorRms = 0;          // steady noise, counted in the receiver's 500 Hz filter
    double crashesPerMinute = 0;  // static crashes, bursts of impulses over the floor
    double crashRms = 0;          // at the loudest crash's peak
    double clicksPerSecond = 0;   // single impulses between the crashes
    std::uint32_t seed = 1;       // of the noise and the static's times
};
void setReceiverNoise(const ReceiverNoise& noise);

// The receiver the band is heard through: one CW filter centred on the listening pitch and
// one AGC for the noise, the static, the stations and the neighbour, with the side tone and
// the game's own beeps beside them. No width is no receiver: the band the game began with.
inline constexpr double listeningPitchHz = 1000;  // the operator's side tone
struct Receiver {
    double filterWidthHz = 0;  // [Hz] at -6 dB; 0 = none
    double ritHz = 0;          // [Hz] the receive offset: every station is heard this much lower
};
void setReceiver(const Receiver& receiver);

// How a station's tone reaches the receiver: its level and the fading of its path, as a
// function of the audio clock so that a station fades on smoothly from text to text, and the
// pitch and keying of its rig.
struct SignalPath {
    double gain = 1;               // of the clean tone's level, at most 1
    bool station = false;          // a station's tone, heard through the receiver
    double pitchOffsetHz = 0;      // [Hz] from the listening pitch
    std::uint32_t fadingSeed = 1;  // of the fading's scattered waves
    double fadeHz = 0;             // [Hz] how fast the fading moves; 0 = none
    double riceK = 0;              // the steady wave's power over the scattered ones'; 0 = Rayleigh
    double flutterHz = 0;          // [Hz] the polar flutter's rate; 0 = none
    double flutterDepth = 0;       // 0..1: the flutter's scattered share of the power
    double edgeMs = 0;             // [ms] the keying's rise and fall; 0 = the synthesiser's own
    double chirpHz = 0;            // [Hz] off pitch at key-down, settling within a few ms
};
// The path of the station whose texts follow.
void setSignalPath(const SignalPath& path);

// A neighbour near the frequency: its keying from now on, heard at its own pitch through
// its own path on the audio clock, whatever the game sends or waits for meanwhile. Replaces
// the neighbour before; no tones is none.
struct NeighbourKeying {
    SignalPath path;  // its pitch offset from the listening pitch
    struct Tone {
        double startSeconds;   // [s] after now
        double lengthSeconds;  // [s]
    };
    std::vector<Tone> tones;  // in order, apart
};
void setNeighbour(const NeighbourKeying& keying);
// The neighbour's strength from now on (of a clean tone's level).
void setNeighbourGain(double gain);

// ---- The Morse key: machine/keyboard.cpp --------------------------------------------------

int readKeyPort();
int readKeyboardScan();
inline constexpr int keypadZeroScan = 82;
// The Down arrow, which has no other use, is a straight key as well.
inline constexpr int downArrowScan = 80;
bool keyIsDown(int keyIdleStatus);
// [s] how long the key had been down when keyIsDown last found it so, from when it went down
// where that is known (a key event's time), else from the first reading that found it down;
// 0 when it found the key up.
double keyHeldSeconds();

// ---- Counted loops: machine/clock.cpp; keySamplingLoop key_ticks.cpp ----------------------

// An empty counted loop of `passes` passes, timed on the clock.
void countedLoop(long passes);
// The counted loop of a key-sampling tick. Where input wakes the machine, it may sleep
// through several ticks and run them late, back to back: the key and keyboard read right
// after each stand for the time it was due, and the tick's pollKey takes no newer input.
void keySamplingLoop(long passes);
// [s] a counted loop of `passes` passes, as one key-sampling tick takes it; none for fewer
// than one.
double keySamplingTickSeconds(long passes);

// ---- The keyer: machine/keyer.cpp ---------------------------------------------------------

// [s] a dot at `wpm` words a minute: PARIS, a word of 50 dot lengths, keyed wpm times in the
// 60 s of a minute.
constexpr double dotSeconds(double wpm) { return 1.2 / wpm; }
// [s] the keyer's dot while paddles drive it; nothing for a straight key.
std::optional<double> keyerDotSeconds();
// The player chose today's fixed rule of reading the keying (--decoder classic).
bool classicDecoder();

// ---- The watch of the keying: machine/key_watch.cpp ---------------------------------------

// Break-in: from watchKeying on, every wait notes when the key goes down and up, so keying
// begun while a station sends is measured from its first press.
void watchKeying(int keyIdleStatus);
// The key has gone down since watchKeying.
bool keyingSeen();
// Ends the watch: [s] each run of the key since its first press, down and up in turn, the
// last one still running; empty when the key stayed up.
std::vector<double> endKeyingWatch();

// ---- Events: machine/events.cpp -----------------------------------------------------------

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

// ---- Clock and random numbers: machine/clock.cpp ------------------------------------------

std::string timeOfDay();     // "hh:mm:ss"
std::string calendarDate();  // "mm-dd-yyyy"
double secondsSinceMidnight();
double random();  // [0, 1)
void randomize(double seed);

// ---- Sequential files: their failures, machine/file_errors.cpp ----------------------------

// Paths use "\" as separator and may start with a drive "a:"; relative paths are in the
// game's data directory. Each returns false when its handler chose to go on (Resume::next).
//
// Codes: 7 file too large, 13 a number item that is no number, 53 file not found, 54 not a
// file of the kind asked for, 61 disk full, 62 input past end of file, 68 device
// unavailable, 70 permission denied, 71 disk not ready, 72 disk media error, 75 not a
// regular file, 76 path not found.
enum class Resume { retry, next };
using ErrorHandler = std::function<Resume(int code)>;
// With no handler in force a failure ends the program with the platform's error report.
void setErrorHandler(ErrorHandler handler);
void clearErrorHandler();
// Puts a handler in force for its own lifetime, then the one it replaced: the game's handlers
// serve one step each, and a handler that catches a step's locals cannot outlive them.
class ScopedErrorHandler {
public:
    [[nodiscard]] explicit ScopedErrorHandler(ErrorHandler handler);
    ~ScopedErrorHandler();
    ScopedErrorHandler(const ScopedErrorHandler&) = delete;
    ScopedErrorHandler& operator=(const ScopedErrorHandler&) = delete;

private:
    ErrorHandler replaced_;
};
// The file, as the game named it, whose failure the handler in force is serving.
std::string failingFile();

// ---- Paths and drives: machine/file_paths.cpp ---------------------------------------------

// Where a file the game names is on this machine, in the machine's own form, for messages.
std::string systemPath(const std::string& path);
// The game's path with its file's name as the file system spells it (names match in any letter
// case), for messages; the path as given when there is no such file.
std::string spelledPath(const std::string& path);
// A drive letter stands for a directory; a missing one is a drive with no disk in it, which
// no retry mends. The directory's name is Shift-JIS text for messages.
bool driveExists(char letter);
std::string driveDirectoryName(char letter);

// ---- Reading: machine/file_reading.cpp ----------------------------------------------------

bool openInput(const std::string& path);
std::string readItem();
double readNumberItem();
bool atEndOfFile();
// The last item read ended its line (or the file), rather than a comma.
bool itemEndedLine();

// ---- Writing, whole files replaced: machine/file_writing.cpp ------------------------------

bool openOutput(const std::string& path);  // the file is replaced atomically on close
using Item = std::variant<double, std::string>;
bool writeLine(const std::vector<Item>& items);
bool close();
// A byte-for-byte copy that replaces `to` atomically; false when the handler chose to go on.
bool copyFile(const std::string& from, const std::string& to);
// Renames a file of any kind (a pipe or a device too) to its name + ".bak", or ".bak2" and on
// when that is taken, and gives the new name in the form the game gave; false when the handler
// chose to go on.
[[nodiscard]] bool moveAside(const std::string& path, std::string& movedTo);
// For the lines of a file that could not be saved: writes them to its name + ".rescue" in the
// data directory, or in the system's temporary directory when that fails, says on standard
// error where they are, and makes the program end with a failure status.
void rescueLines(const std::string& file, const std::vector<std::vector<Item>>& lines);

// ---- Appending: machine/file_appending.cpp ------------------------------------------------

// Adds a record to the end of a log file (a link's target), never touching what is there:
// the bytes go in one write that is taken back when it fails, so a record is there whole or
// not at all. The `ends` are found in any letter case. A file without any of them (missing,
// or cut short while it was begun) starts afresh with `header`; bytes after the last of them
// (a record a crash cut short) are first added to the file's name + ".bak", then cut away. A
// file that does not begin as such a log is left alone: code 54. Any open file is closed.
// Returns false when its handler chose to go on.
bool appendRecord(const std::string& path, const std::string& header, const std::string& record,
                  const std::vector<std::string>& ends);

// ---- Read-outs for a player who cannot see the screen: machine/read_out.cpp --------------

// Off unless the player chose them; while off every call of this group does nothing.
enum class ReadOutMode { off, speech, morse };
ReadOutMode readOutMode();
// Says a text (Shift-JIS) once the band is free: never while a station sends or the player
// keys, so what comes meanwhile waits. Texts are said in turn; a key press, or the key going
// down, cuts off what is being said.
void readOut(const std::string& text);
// Brackets a station's text: what falls due while it sends is said after it.
void stationSending(bool sending);
// The read-out keys, Home, End and Delete, repeat the last read-out, say the status and say
// the last decoded over; while read-outs are on the game never sees them. The status and the
// last over are asked for when their key is pressed; an empty text says nothing.
void onStatusReadOut(std::function<std::string()> status);
void onLastOverReadOut(std::function<std::string()> lastOver);

// ---- Trace (transcripts of scripted sessions): machine/machine.cpp ------------------------

void traceSent(int pitchHz, const std::string& text);
void traceDecoded(const std::string& text);
// The game waits for the operator's keying: listening, or the start of a new over.
void traceOperatorTurn();
// What the band conditions made of a station or of the band, for the transcript.
void traceBand(const std::string& text);

}  // namespace platform
