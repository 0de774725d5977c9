// The machine clock's time of day as whole numbers; every call reads the clock once.
#pragma once

struct CoreState;

// The hour 0..23 as the clock tells it (the game's JST hour adds jstHourOffset).
int clockHours();
// 0..59.
int clockMinutes();
int clockSeconds();

// The current hour in JST as the status line's clock forms it.
int jstHour(const CoreState& s);
