// The command line.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/band_options.h"
#include "app/keyer_options.h"
#include "app/read_out_options.h"

namespace app {

struct Options {
    bool help = false;
    bool version = false;
    bool headless = false;
    bool report = false;   // write the progress report and end
    bool keyTest = false;  // show what each key source sees, instead of the game
    std::optional<std::filesystem::path>
        reportFile;  // where; the data directory's velk-report.html by default
    std::optional<std::filesystem::path> script;
    std::optional<double> start;  // the date and time shown, as machine::jstEpochSeconds gives them
    bool localTime = false;       // the clock is the computer's local time, not JST
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::filesystem::path> transcript;
    std::optional<std::filesystem::path> wav;
    std::optional<std::string> keySerial;
    KeyerChoice keyer;
    BandChoice band;
    ReadOutChoice readOut;
    std::map<char, std::filesystem::path> drives;  // drive letter (lower case) -> directory
};

// A bad command line; the message says what was wrong.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// args without the program name.
Options parseOptions(const std::vector<std::string>& args);
std::string helpText();

// "YYYY-MM-DD HH:MM:SS" as epoch seconds whose UTC fields are those values; nothing when it
// is not a valid date and time.
std::optional<double> parseDateTime(const std::string& text);

// A setting's speed in words a minute from lowest to highest; anything else is a UsageError
// naming the setting, the range and what else it takes (" or off", or nothing).
double parseWordsPerMinute(const std::string& name, const std::string& text, double lowest, double highest,
                           const std::string& otherwise);

}  // namespace app
