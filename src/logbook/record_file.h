// The operator's record file: worked tables and settings stored per call sign, its reading
// (or merging) and its saving.
#pragma once

#include "platform/files.h"

struct CoreState;

// The record that a call sign without a record file starts from.
inline constexpr const char* templateRecordFile = "temp.qso";

// Reads the record file of operatorCall (temp.qso when there is none) into the tables and
// settings; with mergeMode set every count becomes the larger of memory and file.
void readRecord(CoreState& s);
// Writes the tables and settings to the record file of operatorCall on recordDrive.
void saveRecord(CoreState& s);
// The save after each counted contact, so that the record holds every contact the practice log
// does however the game ends. Tried once: a record that cannot be saved now says why on the text
// area's first row, and the next contact and the close try again.
void saveRecordAfterContact(CoreState& s);
// The save when the program ends otherwise than through the menu's quit (window closed,
// signal, end of a scripted session): nothing to keep before a call sign is given.
void saveRecordAtClose(CoreState& s);
// While the record file's last two values are read: any error means "not measured".
platform::Resume recoverCalibration(CoreState& s, int code);
