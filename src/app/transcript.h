// The transcript of a session: one UTF-8 line per event, led by the game time.
#pragma once

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace app {

class Transcript {
public:
    // Without a file the transcript is not kept. Ends the program (platform::FatalError) when
    // the file cannot be created.
    explicit Transcript(const std::optional<std::filesystem::path>& file);

    // "<seconds with three decimals> <text>"
    void event(double time, const std::string& text);
    // A "SCREEN" event followed by the 30 rows of the text grid, trailing blanks dropped.
    void screen(double time);

private:
    std::ofstream out_;
};

// A text in double quotes, with '"' and '\' escaped as a script writes them.
std::string quoted(const std::string& text);

}  // namespace app
