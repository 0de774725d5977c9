/*
 * Shows the changes of the Morse key sources as they come, on the screen and on standard output.
 * runKeyTest takes the waiting changes from the machine, has describe word each against the last
 * one of the same source and line, and hands the text to KeyTestScreen. It then looks for Esc and
 * waits for more; its loop has no other way out of its own.
 */
#include "app/key_test.h"

#include <cstdio>
#include <deque>
#include <map>
#include <string>
#include <utility>

#include "platform/input.h"
#include "platform/machine/key_names.h"
#include "platform/machine/machine.h"
#include "platform/run.h"
#include "platform/screen.h"

namespace app {
namespace {

// Rows 1 to 4 hold the heading and row 5 stays blank.
constexpr int firstChangeRow = 6;
constexpr int white = 15;
constexpr int grey = 7;
constexpr char escape = 27;
// How long a wait for a change lasts where a source's change wakes it (it then ends at once).
constexpr double longestWaitSeconds = 0.5;
// Where nothing wakes the machine (the virtual clock), it looks this often.
constexpr double lookSeconds = 0.01;

// Usages without a known key are skipped, so a list of nothing but such usages also reads "none".
std::string keyNames(const std::vector<int>& usages) {
    std::string names;
    for (const int usage : usages)
        if (const auto key = machine::keyOfUsage(usage))
            names += (names.empty() ? "" : ",") + std::string(key->name);
    return names.empty() ? "none" : names;
}

std::string milliseconds(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f ms", seconds * 1000);
    return text;
}

// "SOURCE  LINE  down  (up 312.4 ms)": the change and how long the line stood before it.
std::string describe(const machine::KeySourceChange& change, const machine::KeySourceChange* before) {
    std::string line = change.source + "  " + change.line + "  " + (change.down ? "down" : "up  ");
    if (before)
        line +=
            "  (" + std::string(before->down ? "down " : "up ") + milliseconds(change.at - before->at) + ")";
    return line;
}

// Holds the lines now on the screen; the keyer's settings must be in place before it is made, as
// the heading names their keys.
class KeyTestScreen {
public:
    KeyTestScreen() {
        platform::selectScreen();
        const machine::MorseKeys& keys = machine::keyerSettings().keys;
        say(1, white, "VELK key test: key each of your keys and adapters; Esc ends.");
        say(2, grey,
            "Keyboard: straight " + keyNames(keys.straight) + ", dit " + keyNames(keys.dit) + ", dah " +
                keyNames(keys.dah));
        say(3, grey, "MIDI notes C, C# and D and the serial port's lines show as they change.");
        say(4, grey, "Each change says how long the key stood before it.");
    }

    void show(const std::string& line) {
        // Flushed line by line, so that a reader at the end of a pipe sees each change when it
        // happens.
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
        lines_.push_back(line);
        // Keeps as many lines as there are rows from firstChangeRow to the last: with 25 rows that
        // would be 20, in rows 6 to 25.
        if (lines_.size() > static_cast<std::size_t>(machine::textRows - firstChangeRow + 1))
            lines_.pop_front();
        int row = firstChangeRow;
        // Every line is drawn again, because each moves up a row once the oldest is dropped.
        for (const std::string& l : lines_) say(row++, white, l);
    }

private:
    // A row of the screen, cut to its width and cleared to its end.
    static void say(int row, int colour, std::string text) {
        // The added blanks wipe what a longer line left in the row.
        text.resize(machine::textColumns - 1, ' ');
        platform::locate(row, 1);
        platform::setTextColour(colour);
        platform::printText(text);
    }

    std::deque<std::string> lines_;
};

}  // namespace

void runKeyTest() {
    machine::watchKeySources(true);
    KeyTestScreen screen;
    std::map<std::pair<std::string, std::string>, machine::KeySourceChange> last;
    for (;;) {
        for (const machine::KeySourceChange& change : machine::takeKeySourceChanges()) {
            const auto found = last.find({change.source, change.line});
            screen.show(describe(change, found == last.end() ? nullptr : &found->second));
            // Stored after the line is shown: found points into this map, and storing first would
            // make each wait read 0.0 ms.
            last[{change.source, change.line}] = change;
        }
        // Takes all waiting keys, not one a round, so that Esc isn't held up behind others.
        for (std::string key; !(key = platform::pollKey()).empty();)
            if (key[0] == escape) {
                machine::watchKeySources(false);
                platform::endProgram();
            }
        machine::Backend& backend = machine::backend();
        if (backend.wakesOnInput()) {
            backend.waitForInput(machine::now() + longestWaitSeconds);
            machine::waitUntil(machine::now());
        } else {
            machine::waitUntil(machine::now() + lookSeconds);
        }
    }
}

}  // namespace app
