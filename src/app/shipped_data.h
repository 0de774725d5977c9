// Where the shipped data is: the folder a new data directory is filled from.
#pragma once

#include <filesystem>
#include <optional>
#include <vector>

namespace app {

// Names the folder of shipped data, in place of every other.
inline constexpr const char* shippedDataVariable = "VELK_SHIPPED_DATA";

// Where this build of the program keeps its shipped data.
struct ShippedDataLayout {
    std::filesystem::path besideProgram;  // relative to the installed program's directory
    std::filesystem::path buildDir;       // a program inside it is run from its build folder
    std::filesystem::path sourceData;     // the source tree's data, for such a program
};

// The layout compiled into this program.
ShippedDataLayout builtLayout();

// The places to look, in order: the folder `named` (the variable's value) alone when given;
// else the one beside the program as installed, then the source tree's data when the
// program lies in its build folder.
std::vector<std::filesystem::path> shippedDataPlaces(const std::optional<std::filesystem::path>& named,
                                                     const std::filesystem::path& programDir,
                                                     const ShippedDataLayout& layout);

// The first place that holds op.dat; ends the program (platform::FatalError), naming every
// place looked at, when none does.
std::filesystem::path findShippedData(const std::vector<std::filesystem::path>& places);

// findShippedData for this program as it runs, with the variable from the environment.
std::filesystem::path shippedDataDir();

}  // namespace app
