// The practice log: every counted contact appended to "<CALL>.adi" beside the record file, in
// ADIF (ADI format), for loggers and training tools to read. Each record is marked as a
// practice contact so that no logger or upload takes it for a real one.
#pragma once

#include <optional>
#include <string>

struct CoreState;
struct GameData;

// What the contact logic knows of one contact when it is counted.
struct LoggedContact {
    std::string call;    // the station worked
    int country = 0;     // its country-list record
    std::string report;  // the report it gave (RST_RCVD)
    std::string name;    // as the station gave them; "" when it did not
    std::string qth;
};

inline constexpr const char* adifProgramId = "VELK";

// The log of operatorCall on recordDrive: the record file's name with ".adi"; nothing when
// the call sign or the drive cannot name a file.
std::optional<std::string> adifLogName(const CoreState& s);

// Appends the contact, at the game's clock and on the band and dial position of now, with the
// report the operator keyed in this contact when an over held one. A log that cannot be
// written shows one message on the operator-text rows; the game goes on.
void logContact(CoreState& s, const LoggedContact& contact);

// The ADIF entity codes by country-list prefix from dxcc.dat, at start-up: a fault ends the
// program naming the file, the line and the field, as for every data file.
void loadDxccCodes(GameData& data);

// The contact in progress begins now: its TIME_ON, where logContact's time is its TIME_OFF.
void noteContactStart(CoreState& s);

// Keeps the report of the over just read ("599", or "5NN" kept as 599) in operatorReport.
void noteOperatorReport(CoreState& s);
