// The run on the machine: the interface's language, the program's end and its fatal errors,
// counted loops, the clock and random numbers, the transcript of scripted sessions. Every
// operation of the platform that can take time is a step boundary: input is taken in and
// pending event handlers run before it returns.
//
// Each group's heading names its file in platform/machine/run/, which every backend shares.
#pragma once

#include <stdexcept>
#include <string>

namespace platform {

// ---- The run: machine.cpp -----------------------------------------------------------------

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

// ---- Counted loops: clock.cpp; keySamplingLoop key_ticks.cpp ------------------------------

// An empty counted loop of `passes` passes, timed on the clock.
void countedLoop(long passes);
// The counted loop of a key-sampling tick. Where input wakes the machine, it may sleep
// through several ticks and run them late, back to back: the key and keyboard read right
// after each stand for the time it was due, and the tick's pollKey takes no newer input.
void keySamplingLoop(long passes);
// [s] a counted loop of `passes` passes, as one key-sampling tick takes it; none for fewer
// than one.
double keySamplingTickSeconds(long passes);

// ---- Clock and random numbers: clock.cpp --------------------------------------------------

std::string timeOfDay();     // "hh:mm:ss"
std::string calendarDate();  // "mm-dd-yyyy"
double secondsSinceMidnight();
double random();  // [0, 1)
void randomize(double seed);
// The band conditions' own generator, seeded by `randomize` from the game's seed but apart
// from `random`, so that the game's draws keep their order whatever the conditions.
double conditionsRandom();  // [0, 1)
// The lively stations' own generator, apart from both of the others.
double stationsRandom();  // [0, 1)

// ---- Trace (transcripts of scripted sessions): machine.cpp --------------------------------

void traceSent(int pitchHz, const std::string& text);
void traceDecoded(const std::string& text);
// The game waits for the operator's keying: listening, or the start of a new over.
void traceOperatorTurn();
// What the band conditions made of a station or of the band, for the transcript.
void traceBand(const std::string& text);

}  // namespace platform
