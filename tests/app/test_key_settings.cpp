// The keyboard's keys of the Morse key, as keyer.conf and the command line set them: names as
// SDL and the browser give them, the parts left at their defaults giving up a key said for
// another, and the game's own keys refused by name.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/keyer_options.h"
#include "app/options.h"
#include "app/settings_file.h"
#include "platform/machine/machine.h"
#include "platform/run.h"

namespace {

namespace fs = std::filesystem;

// Each part's keys by their SDL names, as "straight Keypad0,Down | dit LeftCtrl | dah RightCtrl".
std::string parts(const machine::MorseKeys& keys) {
    const auto names = [](const std::vector<int>& usages) {
        std::string text;
        for (const int usage : usages)
            text += (text.empty() ? "" : ",") + std::string(machine::keyOfUsage(usage)->name);
        return text.empty() ? "none" : text;
    };
    return "straight " + names(keys.straight) + " | dit " + names(keys.dit) + " | dah " + names(keys.dah);
}

// keyer.conf in a folder of this test's own.
fs::path settingsFile(const std::string& lines) {
    const fs::path dir = fs::temp_directory_path() / ("velk-keys-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "keyer.conf") << lines;
    return dir / "keyer.conf";
}

TEST(KeySettings, NamesOfSdlOrTheBrowserSetEachPartAndTheOthersKeepTheirDefaultsButThose) {
    const struct {
        const char* file;
        std::vector<std::string> args;
        const char* keys;
    } cases[] = {
        {"", {}, "straight Keypad0,Down | dit LeftCtrl | dah RightCtrl"},
        // An adapter that types brackets.
        {"key-dit [\nkey-dah ]\n", {}, "straight Keypad0,Down | dit [ | dah ]"},
        // The browser's codes, any letter case, several keys, a repeat once.
        {"key-dit controlleft,BracketLeft,[\n", {}, "straight Keypad0,Down | dit LeftCtrl,[ | dah RightCtrl"},
        // A key said for one part leaves the part that had it by default.
        {"key-straight Space,LeftCtrl\n", {}, "straight Space,LeftCtrl | dit none | dah RightCtrl"},
        {"key-dit Down\n", {}, "straight Keypad0 | dit Down | dah RightCtrl"},
        {"key-straight none\n", {}, "straight none | dit LeftCtrl | dah RightCtrl"},
        // Letters, digits and the comma by its name.
        {"key-dit z\nkey-dah Comma\nkey-straight 0\n", {}, "straight 0 | dit Z | dah ,"},
        // The command line wins over the file, part by part.
        {"key-dit [\nkey-dah ]\n",
         {"--key-dah", "RightCtrl"},
         "straight Keypad0,Down | dit [ | dah RightCtrl"},
        {"", {"--key-dit=Numpad0"}, "straight Down | dit Keypad0 | dah RightCtrl"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + testing::PrintToString(c.args));
        const fs::path file = settingsFile(c.file);
        const auto settings =
            app::keyerSettings(app::parseOptions(c.args).keyer, app::readSettingsFile(file).keyer);
        EXPECT_EQ(parts(settings.keys), c.keys);
        fs::remove_all(file.parent_path());
    }
}

TEST(KeySettings, UnknownKeysTheGamesOwnKeysAndAKeyOfTwoPartsAreRefusedByName) {
    const struct {
        const char* file;
        const char* message;
    } cases[] = {
        {"key-dit Bracket\n", "keyer.conf:1: key-dit: no key is named \"Bracket\""},
        {"key-dah ],\n", "key-dah: no key is named \"\""},
        {"key-dit [\nkey-dah F5\n", ":2: key-dah: F5 is one of the game's own keys (F1-F12"},
        {"key-straight Left\n", "key-straight: Left is one of the game's own keys"},
        {"key-straight Keypad0,Right\n", "key-straight: Right is one of the game's own keys"},
        {"key-dit ArrowUp\n", "key-dit: ArrowUp is one of the game's own keys"},
        {"key-dah Enter\n", "key-dah: Enter is one of the game's own keys"},
        {"key-dah Return\n", "key-dah: Return is one of the game's own keys"},
        {"key-dah NumpadEnter\n", "key-dah: NumpadEnter is one of the game's own keys"},
        {"key-dit PageUp\n", "key-dit: PageUp is one of the game's own keys"},
        {"key-dit Backspace\n", "key-dit: Backspace is one of the game's own keys"},
        {"key-dit F12\n", "key-dit: F12 is one of the game's own keys"},
        {"key-dit [\nkey-dah ],[\n", "key-dit and key-dah both name [: a key plays one part"},
        {"key-straight Space\nkey-dah Space\n", "key-straight and key-dah both name Space"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const fs::path file = settingsFile(c.file);
        try {
            app::keyerSettings({}, app::readSettingsFile(file).keyer);
            ADD_FAILURE() << "taken";
        } catch (const platform::FatalError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
        fs::remove_all(file.parent_path());
    }
    // The same names are refused on the command line.
    EXPECT_THROW(app::parseOptions({"--key-dit", "F1"}), app::UsageError);
}

}  // namespace
