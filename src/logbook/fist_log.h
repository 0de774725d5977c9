// The sending history: the figures of every over the decoder reads, one CSV line an over,
// appended to "<CALL>.fist.csv" beside the record file for the progress report and for any
// spreadsheet. A line is there whole or not at all, as in the practice log.
#pragma once

#include <ctime>
#include <optional>
#include <string>

struct CoreState;
struct FistFigures;

// The column names, in their order, as the file's first line gives them.
extern const char* const fistLogColumns;

// The history of operatorCall on recordDrive; nothing when they cannot name a file.
std::optional<std::string> fistLogName(const CoreState& s);

// One line of the file (without its end) for an over measured at `utc`, in the session (the
// run of the game) that began at `session` ("YYYY-MM-DD HH:MM:SS", UTC). A figure that could
// not be measured is left empty.
std::string fistLogLine(const std::tm& utc, const std::string& session, const FistFigures& f);

// Appends the over's line. A history that cannot be written says so once on the
// operator-text rows; the game goes on.
void logOverFigures(CoreState& s, const FistFigures& f);
