// What the machine's own files share among themselves: resets for a fresh start, and the
// pieces of a step boundary. Neither backends nor the game include this. Each group's
// heading names the file of platform/machine/ that defines it.
#pragma once

#include <string>

#include "platform/machine/machine.h"

namespace machine {

// ---- The run and its waits: run/machine.cpp -----------------------------------------------

const Config& config();

// Waits in short slices until t without the step boundary at the end.
void waitInSlices(double t);
// Whether a close was asked for and has not been served yet.
bool closePending();
// The clock cost of one keyboard poll, then a step boundary.
void chargePoll();
// Sleeps until t or until input (or a close request) arrives, without taking it in; true
// when something waits.
bool waitForInput(double t);
// True when a wait for a typed key may sleep until input arrives: the backend idles until
// input and no read-out waits to be said.
bool idlesUntilTyped();
// Sleeps until t or until input arrives or the timer or a frame falls due, then takes the
// input in and runs a step boundary. Only where idlesUntilTyped().
void sleepUntilTyped(double t);
// Waits until t for a typed key, then runs a step boundary. Where idlesUntilTyped(), it
// sleeps past t until input arrives or the timer or a frame falls due.
void waitForTyping(double t);

// ---- Late key-sampling ticks and sounds: run/key_ticks.cpp ---------------------------------

// The machine time the key and keyboard readings stand for: now, or the time a late
// key-sampling tick or sound was due while what follows it runs.
double readingTime();
// True while a late key-sampling tick runs: input that arrived after it was due waits.
bool holdingInput();
// A wait takes in everything that waits: no tick is late any more.
void releaseInput();
// The late tick's poll is over; input still waits for the next tick or wait.
void endLateTick();
// How late a sound's wait may end while nothing arrives (waitForSound).
inline constexpr double lateSoundSeconds = 0.006;
// Waits until t, the time a sound queued well ahead of the device is due to return. Where
// the backend wakes on input, the wait may end up to lateSoundSeconds after t while nothing
// arrives, and what follows then runs late, reading the key as it was at t and leaving input
// that came after t for the next wait, as a late key-sampling tick does: the listening loop
// then wakes once a pass instead of at each of its two sounds.
void waitForSound(double t);
void resetLateTicks();

// ---- Events: input/events.cpp -------------------------------------------------------------

void resetEvents();
// Raises the event of an extended key when that event is live; false when the key is an
// ordinary key for the keyboard buffer.
bool raiseKeyEvent(int scan);
// Marks the timer pending when it is due.
void fireTimerIfDue(double t);
void runPendingEvents();
// When the timer is next due, or infinity while it is off or already pending.
double timerDueAt();
// The onClose handler, once; the machine then ends the program.
void runCloseHandler();

// ---- Read-outs: sound/read_out.cpp --------------------------------------------------------

void resetReadOut();
// A read-out key pressed while read-outs are on is theirs: true, and the game never sees it.
bool takeReadOutKey(int scan);
// Any key press cuts off what is being said; what waits for the band is said in its turn.
void readOutKeyPressed();
// The Morse key went down or up: down cuts off what is being said; what waits is said once
// the key has rested.
void noteKeyForReadOut(bool down);
// Serves the read-out keys and says what waits once the band is free; at each step boundary.
void serveReadOuts();
// True while something waits to be said or a read-out key waits to be served.
bool readOutsWaiting();
// A read-out begins: to the transcript (run/machine.cpp).
void traceSaid(const std::string& utf8Text);

// ---- The keyboard and the key port: input/keyboard.cpp ------------------------------------

void resetKeyboard();
// A typed question has been drawn: where the backend drops type-ahead, the keys typed before
// it are forgotten, those the backend still holds included.
void forgetTypeAhead();
// The machine time the key was last read for: the side tone follows the key from there.
double keyReadingTime();
// When the straight key, down at its last reading, was pressed: as the press came in, or at
// the first reading that found it down.
double keyDownSince();
// False while a polled port reader is set: its changes would go unseen by a sleeping machine.
bool portWakesOnChange();

// ---- The watch of the keying: input/key_watch.cpp -----------------------------------------

void resetKeyWatch();
// While the keying is watched (platform::watchKeying), notes a change of the key at time t.
void noteKeyWatch(double t);

// ---- The keyer: input/keyer.cpp -----------------------------------------------------------

void resetKeyer();
// The keyer's key line at time t (always up in straight mode).
bool keyerKeyDown(double t);
// When the keyer may next change the key line (the end of its element or of the space after
// it), or infinity while it is idle; the keyer is not moved on.
double keyerNextChange();
// The serial port's status byte at machine time t read as paddles: dit on DSR, dah on CTS,
// before the swap.
void followSerialPaddles(int portStatus, double t);

// ---- The keyboard's Morse keys: input/morse_keys.cpp -------------------------------------

void resetMorseKeys();

// ---- The clock and counted loops: run/clock.cpp -------------------------------------------

void resetClock(double seed);
// The span on the clock of a counted loop of `passes` passes that starts now: back-to-back
// loops keep to one schedule, so the small costs between them do not add up.
struct LoopSpan {
    double from;  // [machine seconds]
    double to;    // [machine seconds]
};
LoopSpan scheduleCountedLoop(long passes);

// ---- Files: files/file_errors.cpp ---------------------------------------------------------

void resetFiles();

}  // namespace machine
