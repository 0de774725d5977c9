#include "app/settings_file.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>

#include "app/options.h"
#include "platform/run.h"

namespace app {

namespace {

// As large as any file of the game may be.
constexpr std::uintmax_t settingsSizeLimit = 16 << 20;

// Only a regular file of bounded size is read, as every data file: a FIFO would block the
// start for ever and a device never end. False when there is no file.
bool settingsFileReadable(const std::filesystem::path& file) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::file_status status = fs::status(file, ec);
    if (status.type() == fs::file_type::not_found) return false;
    if (ec) platform::fatal(file.string() + ": " + ec.message());
    if (status.type() != fs::file_type::regular) platform::fatal(file.string() + ": not a regular file");
    if (fs::file_size(file, ec) > settingsSizeLimit)
        platform::fatal(file.string() + ": larger than " + std::to_string(settingsSizeLimit >> 20) + " MiB");
    return true;
}

// Gives the line to the group whose name it has.
void takeSetting(FileSettings& settings, const std::string& name, const std::optional<std::string>& value) {
    if (isKeyerOption(name)) return setKeyerChoice(settings.keyer, name, value);
    const bool band = isBandOption(name);
    if (!band && !isReadOutOption(name)) throw UsageError("unknown setting \"" + name + "\"");
    if (!value) throw UsageError(name + " needs a value");
    if (band)
        setBandChoice(settings.band, name, *value);
    else
        setReadOutChoice(settings.readOut, name, *value);
}

}  // namespace

FileSettings readSettingsFile(const std::filesystem::path& file) {
    FileSettings settings;
    if (!settingsFileReadable(file)) return settings;
    std::ifstream in(file);
    if (!in) platform::fatal(file.string() + ": " + std::strerror(errno));
    std::string line;
    std::map<std::string, int> lineOf;  // where each setting was given
    for (int number = 1; std::getline(in, line); ++number) {
        if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::string name, value, extra;
        if (!(words >> name)) continue;
        const bool hasValue = static_cast<bool>(words >> value);
        try {
            if (words >> extra) throw UsageError("unexpected \"" + extra + "\"");
            // Which of two would count is no guess to leave to the player.
            if (const auto [first, fresh] = lineOf.try_emplace(name, number); !fresh)
                throw UsageError(name + " is set already on line " + std::to_string(first->second));
            takeSetting(settings, name, hasValue ? std::optional<std::string>(value) : std::nullopt);
        } catch (const UsageError& e) {
            platform::fatal(file.string() + ":" + std::to_string(number) + ": " + e.what());
        }
    }
    return settings;
}

}  // namespace app
