// The two ticks the game counts time in, named by type wherever a length is held in them.
#pragma once

#include "platform/sound.h"

// A key tick is one key-sampling tick: a counted loop of loopCalibration passes (0.8 ms on the
// shipped record), after which the key is read once. What the key did is whole key ticks; the
// lengths judged from them (a dot, a threshold) are fractions of them.
using KeyTicks = int;
using FractionalKeyTicks = double;

// A clock tick is one of the 18.2 a second (platform::clockTicksPerSecond) that the sounds'
// lengths are given in: the machine's own unit.
using ClockTicks = platform::ClockTicks;
