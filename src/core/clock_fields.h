// The machine clock's time of day as whole numbers; every call reads the clock once.
#pragma once

// The hour 0..23 as the clock tells it (the game's JST hour adds jstHourOffset).
int clockHours();
// 0..59.
int clockMinutes();
int clockSeconds();
