// Where the program looks for its shipped data, and what it says when it finds none.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include <unistd.h>

#include "app/shipped_data.h"
#include "platform/platform.h"

namespace {

namespace fs = std::filesystem;

// Checks the search for shipped data in two steps, then as a whole. shippedDataPlaces turns a
// named folder, the program's folder and this layout into an ordered list of candidates, and
// findShippedData takes the first that holds op.dat or throws a FatalError. The last test runs
// both through shippedDataDir from the real build folder.
const app::ShippedDataLayout layout{"../share/velk", "/home/op/velk/build", "/home/op/velk/data"};

TEST(ShippedData, PlacesFollowTheProgramsOwnPlace) {
    struct Case {
        std::optional<fs::path> named;
        fs::path programDir;
        std::vector<fs::path> places;
    };
    // "/usr/bin" joined with "../share/velk" gives "/usr/share/velk". A named folder replaces the
    // other places, and an empty program folder gives none. "build-sanitize" begins with the same
    // letters as "build" but is not inside it, so whole path components must be compared.
    const std::vector<Case> cases = {
        {std::nullopt, "/usr/bin", {"/usr/share/velk"}},
        {std::nullopt, "/opt/velk/bin/", {"/opt/velk/share/velk"}},
        // Only a program inside the build folder falls back on the source tree.
        {std::nullopt, "/home/op/velk/build", {"/home/op/velk/share/velk", "/home/op/velk/data"}},
        {std::nullopt, "/home/op/velk/build/tests", {"/home/op/velk/build/share/velk", "/home/op/velk/data"}},
        {std::nullopt, "/home/op/velk/build-sanitize", {"/home/op/velk/share/velk"}},
        {"/srv/velk-data", "/usr/bin", {"/srv/velk-data"}},
        {std::nullopt, "", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(app::shippedDataPlaces(c.named, c.programDir, layout), c.places) << c.programDir;
}

struct TempDir {
    fs::path path;
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "velk-shipped-XXXXXX").string();
        path = mkdtemp(pattern.data());
    }
    ~TempDir() { fs::remove_all(path); }
};

TEST(ShippedData, TheFirstPlaceWithOpDatIsTakenAndAFailureNamesEveryPlace) {
    TempDir dir;
    const fs::path empty = dir.path / "empty", full = dir.path / "full", missing = dir.path / "missing";
    fs::create_directories(empty);
    fs::create_directories(full);
    std::ofstream(full / "op.dat") << "temp\r\n";
    EXPECT_EQ(app::findShippedData({missing, empty, full}), full);
    try {
        app::findShippedData({missing, empty});
        ADD_FAILURE() << "found shipped data where there is none";
    } catch (const platform::FatalError& e) {
        const std::string message = e.what();
        // The places stand one to a line, indented, in the order they were tried.
        EXPECT_NE(message.find("\n  " + missing.string() + "\n  " + empty.string() + "\n"), std::string::npos)
            << message;
        EXPECT_NE(message.find("VELK_SHIPPED_DATA"), std::string::npos) << message;
    }
    EXPECT_THROW(app::findShippedData({}), platform::FatalError);
}

TEST(ShippedData, ThisTestProgramInTheBuildFolderFindsTheSourceTreesData) {
    // The variable would override the place under test.
    if (std::getenv(app::shippedDataVariable)) GTEST_SKIP() << app::shippedDataVariable << " is set";
    EXPECT_EQ(fs::weakly_canonical(app::shippedDataDir()), fs::weakly_canonical(VELK_SHIPPED_DATA));
}

}  // namespace
