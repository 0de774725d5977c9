// The game's data directory: where it is and how it is filled from the shipped data.
#pragma once

#include <filesystem>

namespace app {

// $XDG_DATA_HOME/velk, else ~/.local/share/velk.
std::filesystem::path defaultDataDir();

// Creates dataDir when needed and copies in every shipped file it lacks; files already there
// are never overwritten. Ends the program (platform::FatalError) when dataDir is the shipped
// folder itself or cannot be made.
void installShippedData(const std::filesystem::path& shipped, const std::filesystem::path& dataDir);

}  // namespace app
