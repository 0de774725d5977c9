// Shared by the band tests: a machine with a fresh state, country lists and propagation tables
// written as files, and the random numbers a seed will give.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/run.h"
#include "state/core_state.h"
#include "support/test_machine.h"

namespace band_test {

// One line of country.dat.
struct Line {
    std::string number;
    std::string prefix;
    std::string difficulty;
    std::string cqZone;
    std::string ituZone;
    std::string region;
    std::string name;
};

inline std::string text(const Line& l) {
    return l.number + "," + l.prefix + "," + l.difficulty + "," + l.cqZone + "," + l.ituZone + "," +
           l.region + "," + l.name + "\r\n";
}

// A small list: two foreign countries, the twelve home records, one more country.
inline std::vector<Line> smallList() {
    std::vector<Line> lines = {{"1", "DL", "", "14", "28", "8", "Germany"},
                               {"2", "KH6", "B", "31", "61", "14", "Hawaii"}};
    for (const char* p : {"JA", "JE", "JF", "JG", "JH", "JI", "JJ", "JK", "JL", "JM", "JN", "JR"})
        lines.push_back({"151", p, "", "25", "45", "1", "Japan"});
    lines.push_back({"152", "VK9X", "AA", "29", "54", "13", "Christmas Island"});
    return lines;
}

inline std::string countryFile(const std::vector<Line>& lines, bool terminator = true) {
    std::string file;
    for (const Line& l : lines) file += text(l);
    if (terminator) file += "0,OWARI,,0,0,0,END\r\n";
    return file;
}

// A month's propagation file whose flags come from flag(region, band, hour).
inline std::string condexFile(const std::function<std::string(int, int, int)>& flag) {
    const char* headings[] = {"", "28", "21", "14", "7", "3.5"};
    std::string file;
    for (int region = 1; region <= 18; ++region) {
        file += "\"Region " + std::to_string(region) + "\"\r\n";
        for (int band = 1; band <= 5; ++band) {
            file += headings[band];
            for (int hour = 0; hour < 24; ++hour) file += "," + flag(region, band, hour);
            file += "\r\n";
        }
        file += std::to_string(region) + "\r\n";
    }
    return file;
}

// The next n random numbers of a seed; the generator is left seeded, so the code under test
// draws exactly these.
inline std::vector<double> randomsOfSeed(double seed, int n) {
    platform::randomize(seed);
    std::vector<double> values;
    for (int i = 0; i < n; ++i) values.push_back(platform::random());
    platform::randomize(seed);
    return values;
}

// The call-sign rules stated once more, independently of the game's code: the call the
// random values give for a record, and how many of them it takes.
struct Expected {
    std::string call;
    std::size_t used;
};

inline Expected expectedCall(int number, const std::string& prefix, const std::vector<double>& r) {
    std::size_t i = 0;
    const int k = static_cast<int>(r[i++] * 5);
    const bool three = k != 2 || (number == 151 && prefix != "JA");
    std::string suffix;
    while (suffix.size() < (three ? 3u : 2u)) {
        const char letter = static_cast<char>('A' + static_cast<int>(r[i++] * 25));
        const bool qGroup = three && suffix == "Q" && (letter == 'R' || letter == 'S' || letter == 'T');
        if (!qGroup) suffix += letter;
    }
    const char digit = static_cast<char>('1' + static_cast<int>(r[i++] * 9));
    std::string call;
    if (prefix.size() == 1 || prefix.size() == 2)
        call = prefix + digit + suffix;
    else if (prefix.size() == 3)
        call = prefix + suffix;
    else if (prefix.size() == 4)
        call = prefix + suffix.substr(0, 2);
    else if (prefix.size() <= 6)
        call = prefix;
    return {call, i};
}

class BandTest : public ::testing::Test {
protected:
    explicit BandTest(const TestMachineOptions& options = {}) : machine(options) { s.data = &data; }

    TestMachine machine;
    std::unique_ptr<CoreState> state = std::make_unique<CoreState>();
    CoreState& s = *state;
    // The tables a test loads or sets, which the state reads as it does after start-up.
    std::unique_ptr<GameData> gameData = std::make_unique<GameData>();
    GameData& data = *gameData;
};

}  // namespace band_test
