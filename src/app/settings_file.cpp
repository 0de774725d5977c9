#include "app/settings_file.h"

#include <fstream>
#include <sstream>

#include "app/options.h"
#include "platform/platform.h"

namespace app {

void readSettingsFile(
    const std::filesystem::path& file,
    const std::function<void(const std::string& name, const std::optional<std::string>& value)>& take) {
    std::ifstream in(file);
    if (!in) return;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::string name, value, extra;
        if (!(words >> name)) continue;
        const bool hasValue = static_cast<bool>(words >> value);
        try {
            if (words >> extra) throw UsageError("unexpected \"" + extra + "\"");
            take(name, hasValue ? std::optional<std::string>(value) : std::nullopt);
        } catch (const UsageError& e) {
            platform::fatal(file.string() + ":" + std::to_string(number) + ": " + e.what());
        }
    }
}

}  // namespace app
