// Scripted sessions of the real game binary on one data directory, for tests of what one run
// leaves on disk for the next.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

class GameSession {
public:
    // A fresh directory; its data/ is filled with the shipped data by the first run. The
    // scenarios' shared files lie in its common/, so that a session includes them as a
    // scenario does.
    explicit GameSession(const std::string& name)
        : dir_(std::filesystem::temp_directory_path() / ("velk-" + name + "-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_ / "data");
        std::filesystem::copy(std::string(VELK_TEST_DATA) + "/scenarios/common", dir_ / "common");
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

    // Starts `script` in the background with the options in front of the data directory and the
    // script, in the session's folder (screenshots land there), standard error to output.txt; the
    // process's id, for the test to signal and wait for.
    pid_t start(const std::string& script, const std::vector<std::string>& options) const {
        std::ofstream(dir_ / "session.velk") << script;
        const std::string data = (dir_ / "data").string();
        const std::string file = (dir_ / "session.velk").string();
        std::vector<const char*> args = {VELK_BINARY, "--headless"};
        for (const std::string& option : options) args.push_back(option.c_str());
        for (const char* arg : {"--data-dir", data.c_str(), "--script", file.c_str()}) args.push_back(arg);
        args.push_back(nullptr);
        const pid_t pid = fork();
        if (pid == 0) {
            const std::string output = (dir_ / "output.txt").string();
            if (chdir(dir_.c_str()) != 0 || !std::freopen(output.c_str(), "w", stderr)) _exit(99);
            execv(VELK_BINARY, const_cast<char* const*>(args.data()));
            _exit(98);
        }
        return pid;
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

// The date question every start asks first, and the clock's date and hour accepted.
inline const std::string untilDateQuestion = "include \"common/date_question.velk\"\n";
inline const std::string acceptDate = untilDateQuestion + "press Y\n";

// The opening of a first start under `call`: the date accepted, the call given, the main
// screen up (scenarios/common/opening_with_call.velk).
inline std::string openingWithCall(const std::string& call) {
    return "include \"common/opening_with_call.velk\" CALL=" + call + "\n";
}

// The opening the scenarios share (scenarios/common/opening.velk): the date accepted, JA1ABC
// given as the call sign of a first start, the main screen up.
inline std::string standardOpening() { return "include \"common/opening.velk\"\n"; }
