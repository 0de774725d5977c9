// Scripted sessions of the real game binary on one data directory, for tests of what one run
// leaves on disk for the next.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

class GameSession {
public:
    // A fresh directory; its data/ is filled with the shipped data by the first run.
    explicit GameSession(const std::string& name)
        : dir_(std::filesystem::temp_directory_path() / ("velk-" + name + "-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_ / "data");
    }
    ~GameSession() { std::filesystem::remove_all(dir_); }
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    const std::filesystem::path& dir() const { return dir_; }

    // Runs one scripted session; returns its exit status. `options` are added to the command.
    int run(const std::string& script, const std::string& start = "2026-12-20 10:15:00",
            const std::string& options = "") const {
        return runWith(script, "--start \"" + start + "\" " + options);
    }
    // The same with other options, and environment settings ("TZ=EST5") in front.
    int runWith(const std::string& script, const std::string& options,
                const std::string& environment = "") const {
        const std::filesystem::path file = dir_ / "session.velk";
        std::ofstream(file) << script;
        // The player's locale would choose the screens' language: the sessions read as without one.
        const std::string command = "env -u LC_ALL -u LC_MESSAGES -u LANG " + environment + " " +
                                    VELK_BINARY + " --headless " + options + " --data-dir " +
                                    (dir_ / "data").string() + " --script " + file.string() +
                                    " --transcript " + (dir_ / "transcript.txt").string() + " > " +
                                    (dir_ / "output.txt").string() + " 2>&1";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string read(const std::filesystem::path& relative) const {
        std::ifstream in(dir_ / relative, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    void write(const std::filesystem::path& relative, const std::string& bytes) const {
        std::ofstream(dir_ / relative, std::ios::binary | std::ios::trunc) << bytes;
    }

private:
    std::filesystem::path dir_;
};
