// The data directory's settings file, shared by the keyer's, the band's and the read-out's
// settings: one setting a line as "NAME VALUE" or "NAME", "#" starts a comment.
#pragma once

#include <filesystem>

#include "app/band_options.h"
#include "app/keyer_options.h"
#include "app/read_out_options.h"

namespace app {

inline constexpr const char* settingsFile = "keyer.conf";

// What the file says, each line taken by the group whose name it has.
struct FileSettings {
    KeyerChoice keyer;
    BandChoice band;
    ReadOutChoice readOut;
};

// The file read once, at start-up: nothing said when there is no such file. The first line it
// cannot read (a name no group has, a value its group refuses, a word too many, a setting given
// twice) ends the program (platform::FatalError) naming the file and the line.
FileSettings readSettingsFile(const std::filesystem::path& file);

}  // namespace app
