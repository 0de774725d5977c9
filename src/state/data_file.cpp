/*
 * Reads a start-up data file item by item and turns a platform error code into a fatal message
 * that names the place. One input is open at a time: the reads take no handle, and their file
 * argument serves only the message. Callers open, read the items in file order, then close.
 */
#include "state/data_file.h"

#include "platform/files.h"
#include "platform/run.h"

namespace {

constexpr int typeMismatch = 13;
constexpr int inputPastEnd = 62;

[[noreturn]] void dataFault(const std::string& file, const std::string& where, const std::string& what) {
    platform::fatal(platform::systemPath(file) + ": " + where + ": " + what);
}

// Runs one read with the first error code caught; 0 when it read.
template <typename Read>
int caughtCode(Read read) {
    int code = 0;
    // Resuming at the next statement lets a failed read return here, and later errors of the same
    // read do not overwrite the first code.
    const platform::ScopedErrorHandler firstCode([&code](int c) {
        if (code == 0) code = c;
        return platform::Resume::next;
    });
    read();
    return code;
}

// A type mismatch passes through, so that the caller can decide whether an item that is no number
// is a fault.
void endOrErrorFault(int code, const std::string& file, const std::string& where) {
    if (code == inputPastEnd) dataFault(file, where, "the file ends before it");
    if (code != 0 && code != typeMismatch) dataFault(file, where, "file error " + std::to_string(code));
}

}  // namespace

void openDataFile(const std::string& file) {
    if (!platform::openInput(file)) dataFault(file, "opening", "the file could not be opened");
}

void closeDataFile() { (void)platform::close(); }

std::optional<double> readDataNumberItem(const std::string& file, const std::string& where) {
    double value = 0;
    const int code = caughtCode([&value] { value = platform::readNumberItem(); });
    endOrErrorFault(code, file, where);
    // Only a mismatch gets this far with a code: "abc" gives nothing, while "0" gives a value of
    // 0.
    if (code == typeMismatch) return std::nullopt;
    return value;
}

double readDataNumber(const std::string& file, const std::string& where) {
    const std::optional<double> value = readDataNumberItem(file, where);
    if (!value) dataFault(file, where, "not a number");
    return *value;
}

std::string readDataText(const std::string& file, const std::string& where) {
    std::string text;
    const int code = caughtCode([&text] { text = platform::readItem(); });
    endOrErrorFault(code, file, where);
    return text;
}
