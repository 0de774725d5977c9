// The data directory's settings file, shared by the keyer's and the band's settings: one
// setting a line as "NAME VALUE" or "NAME", "#" starts a comment.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace app {

inline constexpr const char* settingsFile = "keyer.conf";

// Calls `take` for every setting of the file in order; nothing when there is no such file.
// A UsageError that `take` throws ends the program (platform::FatalError) naming the file
// and the line.
void readSettingsFile(
    const std::filesystem::path& file,
    const std::function<void(const std::string& name, const std::optional<std::string>& value)>& take);

}  // namespace app
