/*
 * Lists the folders that may hold the shipped data, then takes the first one with op.dat in it.
 * shippedDataDir ties the steps together, from the environment variable and the program's
 * directory to a single path. When no folder fits, the search does not return but ends the
 * program.
 */
#include "app/shipped_data.h"

#include <algorithm>
#include <cstdlib>

#include "platform/run.h"
#include "platform/sdl/program_dir.h"

namespace app {
namespace fs = std::filesystem;

ShippedDataLayout builtLayout() { return {VELK_DATA_BESIDE_PROGRAM, VELK_BUILD_DIR, VELK_SOURCE_DATA}; }

namespace {

// Compares whole path components, so /a/build2 does not count as inside /a/build, while a
// directory does count as inside itself.
bool isInside(const fs::path& path, const fs::path& dir) {
    std::error_code ec;
    const fs::path inner = fs::weakly_canonical(path, ec);
    const fs::path outer = fs::weakly_canonical(dir, ec);
    return std::mismatch(outer.begin(), outer.end(), inner.begin(), inner.end()).first == outer.end();
}

}  // namespace

std::vector<fs::path> shippedDataPlaces(const std::optional<fs::path>& named, const fs::path& programDir,
                                        const ShippedDataLayout& layout) {
    // A named folder is the only candidate: if it lacks op.dat the program ends, rather than
    // quietly using other data.
    if (named) return {*named};
    std::vector<fs::path> places;
    if (!programDir.empty()) {
        places.push_back((programDir / layout.besideProgram).lexically_normal());
        if (!layout.buildDir.empty() && isInside(programDir, layout.buildDir))
            places.push_back(layout.sourceData);
    }
    return places;
}

fs::path findShippedData(const std::vector<fs::path>& places) {
    std::string looked;
    for (const auto& place : places) {
        std::error_code ec;
        if (fs::is_regular_file(place / "op.dat", ec)) return place;
        looked += "\n  " + place.string();
    }
    if (places.empty()) looked = "\n  nowhere: the system does not tell where the program is";
    platform::fatal(
        "no shipped data (the folder with op.dat that a new data directory is filled from); looked in:" +
        looked + "\nthe environment variable " + shippedDataVariable + " names the folder to use");
}

fs::path shippedDataDir() {
    std::optional<fs::path> named;
    // A variable set to nothing counts as not set.
    if (const char* value = std::getenv(shippedDataVariable); value && *value) named = value;
    return findShippedData(shippedDataPlaces(named, machine::programDirectory(), builtLayout()));
}

}  // namespace app
