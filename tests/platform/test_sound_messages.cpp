// What a user sees on stderr when the window backend finds no sound device: the game's own
// one-line warning and nothing of the sound library's.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

TEST(SoundMessages, NoSoundDeviceGivesOnlyTheGamesWarning) {
    const fs::path dir = fs::temp_directory_path() / ("velk-alsa-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "start.velk") << "until screen \"(Y/N)\" timeout 20\nend\n";
    // ALSA by name: without a sound card it fails to open, which is the case to show.
    const std::string command = "cd " + dir.string() + " && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=alsa " +
                                VELK_BINARY + " --script start.velk --data-dir data 2>&1 >/dev/null";
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
        EXPECT_EQ(pclose(pipe), 0) << output;
    }
    fs::remove_all(dir);
    EXPECT_EQ(output.find("ALSA lib"), std::string::npos) << output;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) EXPECT_TRUE(line.starts_with("velk: ")) << line;
}

}  // namespace
