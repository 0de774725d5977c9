// A machine for a test: the virtual backend, a fresh temporary data directory and a start
// time, set up in the constructor and taken down (directory included) in the destructor.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "platform/machine/machine.h"
#include "platform/run.h"
#include "platform/virtual/virtual_backend.h"

struct TestMachineOptions {
    // Date and time the virtual clock shows at the start.
    std::string start = "2026-01-15 12:00:00";
    // Copy the shipped data files into the data directory.
    bool shippedData = false;
    double randomSeed = 0;
    platform::Language language = platform::Language::japanese;
};

class TestMachine {
public:
    explicit TestMachine(const TestMachineOptions& options = {});
    ~TestMachine();
    TestMachine(const TestMachine&) = delete;
    TestMachine& operator=(const TestMachine&) = delete;

    const std::filesystem::path& dataDir() const { return dataDir_; }
    machine::VirtualBackend& backend() { return backend_; }
    // Writes a file (bytes as given) into the data directory, folders made as needed.
    void writeFile(const std::string& relativePath, const std::string& bytes) const;
    std::string readFile(const std::string& relativePath) const;
    // Every row of the text grid as UTF-8, rows separated by "\n".
    std::string screenText() const;

private:
    std::filesystem::path dataDir_;
    machine::VirtualBackend backend_;
};

// The message a step ends the program with (platform::FatalError), or "" when it returns; the
// data directory is left out of the paths it names, so a file reads as the game names it.
std::string fatalMessageOf(const std::function<void()>& step);

// "YYYY-MM-DD HH:MM:SS" as the epoch seconds (UTC fields those values) the virtual clock
// starts from.
double testWallClock(const std::string& dateTime);
