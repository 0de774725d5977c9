// The start-up data files and their items. These are read with no error handler in force, so that a
// fault ends the start-up; the fault then names the file, the place in it and the field, not
// just the platform's error code.
#pragma once

#include <optional>
#include <string>

// Opens a data file; with no handler in force a file that cannot be opened ends the start-up,
// so the file is open when this returns.
void openDataFile(const std::string& file);
// Closes it, which for a file read cannot fail.
void closeDataFile();

// The next item as a number, or nothing when it is not wholly a decimal number. The end of the
// file, or any other error, ends the start-up: "file: where: ...".
std::optional<double> readDataNumberItem(const std::string& file, const std::string& where);
// As readDataNumberItem, and an item that is no number ends the start-up too.
double readDataNumber(const std::string& file, const std::string& where);
// The next item as text; the end of the file ends the start-up.
std::string readDataText(const std::string& file, const std::string& where);
