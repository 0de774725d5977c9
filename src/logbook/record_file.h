// The operator's record file: worked tables and settings stored per call sign, its reading
// (or merging), its saving, and the disk-error messages every file step of the menu shares.
#pragma once

#include <optional>
#include <string>

#include "platform/platform.h"

struct CoreState;

// The record that a call sign without a record file starts from.
inline constexpr const char* templateRecordFile = "temp.qso";

// Why a call sign cannot name a file ("" when it can): only letters, digits and "/".
std::string callSignProblem(const std::string& call);
// "temp" in any letter case: the name of temp.qso, so no call sign of an operator.
bool isTemplateCall(const std::string& call);
// Why a call sign cannot be the operator's ("" when it can): callSignProblem, or the
// template's name.
std::string operatorCallProblem(const std::string& call);
// The rule for the operator's call sign wherever one is given: 4 to 8 characters and no
// operatorCallProblem.
bool isOperatorCall(const std::string& call);
// Whether the record file of operatorCall is there. Only a file that is certainly missing
// says no; any other failure is left to readRecord, which reports it.
bool hasRecordFile(CoreState& s);
// Why operatorCall and recordDrive cannot name the record file ("" when they can).
std::string recordNameProblem(const CoreState& s);
// The record file of operatorCall on recordDrive, or nothing when the call sign or the drive
// cannot be used for a file name. "/" of a portable call becomes "-".
std::optional<std::string> recordFileName(const CoreState& s);

// Reads the record file of operatorCall (temp.qso when there is none) into the tables and
// settings; with mergeMode "Y" every count becomes the larger of memory and file.
void readRecord(CoreState& s);
// Writes the tables and settings to the record file of operatorCall on recordDrive.
void saveRecord(CoreState& s);
// The save when the program ends otherwise than through the menu's quit (window closed,
// signal, end of a scripted session): nothing to keep before a call sign is given.
void saveRecordAtClose(CoreState& s);

// The message for a disk error code and the file it concerns at rows 22-23; waits for any key.
void reportDiskError(CoreState& s, int code);
// The handler for writing and for the menu's other file steps: three beeps, the message,
// a key, and the failing step again.
platform::Resume diskErrorHandler(CoreState& s, int code);
