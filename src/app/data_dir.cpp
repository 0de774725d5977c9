#include "app/data_dir.h"

#include <algorithm>
#include <cstdlib>

#include "platform/run.h"

namespace app {
namespace fs = std::filesystem;

fs::path defaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "velk";
    const char* home = std::getenv("HOME");
    if (!home || !*home) platform::fatal("neither XDG_DATA_HOME nor HOME is set; use --data-dir");
    return fs::path(home) / ".local" / "share" / "velk";
}

namespace {

// Anything in the place, even a link that leads nowhere or a name that cannot be looked at,
// is the user's: it is never copied over, and the game reports it when it opens the file.
bool hasEntry(const fs::path& path) {
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(path, ec);
    return status.type() != fs::file_type::not_found;
}

}  // namespace

void installShippedData(const fs::path& shipped, const fs::path& dataDir) {
    std::error_code made;
    fs::create_directories(dataDir, made);
    std::error_code ec;
    if (!fs::is_directory(dataDir, ec)) {
        // The reason is the making's; a later call would overwrite it with success.
        const std::string why = made ? made.message() : ec ? ec.message() : "it is not a directory";
        platform::fatal(dataDir.string() + ": cannot make the data directory: " + why);
    }
    const fs::path shippedDir = fs::weakly_canonical(shipped, ec);
    const fs::path target = fs::weakly_canonical(dataDir, ec);
    const auto mismatch = std::mismatch(shippedDir.begin(), shippedDir.end(), target.begin(), target.end());
    if (mismatch.first == shippedDir.end())
        platform::fatal(dataDir.string() + ": the data directory must not be the shipped data folder");
    if (!fs::is_directory(shipped)) return;
    for (const auto& entry : fs::recursive_directory_iterator(shipped)) {
        const fs::path to = dataDir / fs::relative(entry.path(), shipped);
        if (entry.is_directory()) {
            fs::create_directories(to, ec);
        } else if (entry.is_regular_file() && !hasEntry(to)) {
            fs::create_directories(to.parent_path(), ec);
            if (!fs::copy_file(entry.path(), to, fs::copy_options::skip_existing, ec) && ec)
                platform::fatal(to.string() + ": cannot copy the shipped file: " + ec.message());
        }
    }
}

}  // namespace app
