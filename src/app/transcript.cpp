/*
 * Writes a session's events to a file as they happen; without a file the stream stays closed, and
 * event and screen take that as the sign to do nothing.
 */
#include "app/transcript.h"

#include <cstdio>

#include "platform/machine/machine.h"
#include "platform/run.h"

namespace app {

Transcript::Transcript(const std::optional<std::filesystem::path>& file) {
    if (!file) return;
    out_.open(*file, std::ios::binary | std::ios::trunc);
    if (!out_) platform::fatal(file->string() + ": cannot create the transcript");
}

void Transcript::event(double time, const std::string& text) {
    if (!out_.is_open()) return;
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%.3f ", time);
    out_ << stamp << text << '\n';
    // Flushed at every event, so that the lines written so far survive if the program ends
    // abruptly.
    out_.flush();
}

void Transcript::screen(double time) {
    if (!out_.is_open()) return;
    event(time, "SCREEN");
    for (int row = 1; row <= machine::textRows; ++row) {
        std::string text = machine::textRowUtf8(row);
        while (!text.empty() && text.back() == ' ') text.pop_back();
        out_ << text << '\n';
    }
    out_.flush();
}

std::string quoted(const std::string& text) {
    std::string q = "\"";
    for (char c : text) {
        // The text a"b comes out as "a\"b"; a line feed becomes \n below, which keeps the text on
        // one line.
        if (c == '"' || c == '\\') q += '\\';
        if (c == '\n')
            q += "\\n";
        else
            q += c;
    }
    return q + "\"";
}

}  // namespace app
