// Read-outs: the texts waiting for a free band, the speaker that says them, the keys that
// repeat them and ask for more, and how a text is parted into words and spelt signs.
#include <algorithm>
#include <deque>
#include <string_view>

#include "platform/machine/internal.h"
#include "platform/sound.h"
#include "platform/text.h"

namespace machine {
namespace {

// The player's keying pauses between letters and words: a read-out waits until the key has
// been up this long, so that it never falls into an over.
constexpr double keyQuietSeconds = 1.5;
// A station's over may come in several texts back to back: a read-out waits this long after
// a text, so that it never falls between two of them.
constexpr double stationQuietSeconds = 0.3;

struct ReadOut {
    platform::ReadOutMode mode = platform::ReadOutMode::off;
    Speaker* speaker = nullptr;
    std::deque<std::string> waiting;  // Shift-JIS
    std::string last;
    bool stationSending = false;
    double stationDoneAt = -stationQuietSeconds;  // [machine seconds]
    bool keyDown = false;
    double keyUpAt = -keyQuietSeconds;  // [machine seconds]
    std::function<std::string()> status;
    std::function<std::string()> lastOver;
    std::deque<int> keysPressed;  // the read-out keys, served at the next step boundary
};

ReadOut& readOuts() {
    static ReadOut r;
    return r;
}

bool on() { return readOuts().mode != platform::ReadOutMode::off; }

void stopSpeaking() {
    if (readOuts().speaker) readOuts().speaker->stop();
}

bool bandFree() {
    const ReadOut& r = readOuts();
    return !r.stationSending && now() - r.stationDoneAt >= stationQuietSeconds && !r.keyDown &&
           now() - r.keyUpAt >= keyQuietSeconds;
}

// Blanks at the ends dropped and runs of them made one: a screen's layout is not said. The
// second byte of a double-byte character is never a blank.
std::string squeezed(const std::string& text) {
    std::string said;
    for (std::size_t i = 0; i < text.size(); i += platform::characterLength(text, i)) {
        if (text[i] == ' ' && (said.empty() || said.back() == ' ')) continue;
        said.append(text, i, platform::characterLength(text, i));
    }
    if (!said.empty() && said.back() == ' ') said.pop_back();
    return said;
}

void queue(const std::string& text) {
    if (std::string said = squeezed(text); !said.empty()) readOuts().waiting.push_back(std::move(said));
}

bool isCapital(char c) { return c >= 'A' && c <= 'Z'; }
bool isSmall(char c) { return c >= 'a' && c <= 'z'; }

bool isLetter(char c) { return isCapital(c) || isSmall(c); }

// A letter alone is spelt when it is a capital or the whole read-out (a key typed).
bool spelt(const std::string& word, bool whole) {
    if (word.size() == 1) return isCapital(word[0]) || (whole && isLetter(word[0]));
    bool capital = false;
    for (char c : word) {
        if (isSmall(c) || static_cast<unsigned char>(c) >= 0x80) return false;
        capital = capital || isCapital(c);
    }
    return capital;
}

bool punctuation(char c) { return std::string_view(",.:;?!()<>\"'").find(c) != std::string_view::npos; }

}  // namespace

void resetReadOut() { readOuts() = ReadOut{}; }

void setReadOut(platform::ReadOutMode mode, Speaker* speaker) {
    readOuts().mode = mode;
    readOuts().speaker = speaker;
}

bool takeReadOutKey(int scan) {
    if (!on() || (scan != scanHome && scan != scanEnd && scan != scanDelete)) return false;
    readOuts().keysPressed.push_back(scan);
    return true;
}

void readOutKeyPressed() {
    if (on()) stopSpeaking();
}

void noteKeyForReadOut(bool down) {
    ReadOut& r = readOuts();
    if (!on() || down == r.keyDown) return;
    r.keyDown = down;
    if (down)
        stopSpeaking();
    else
        r.keyUpAt = now();
}

void serveReadOuts() {
    ReadOut& r = readOuts();
    if (!on()) return;
    while (!r.keysPressed.empty()) {
        const int scan = r.keysPressed.front();
        r.keysPressed.pop_front();
        if (scan == scanHome)
            queue(r.last);
        else if (scan == scanEnd && r.status)
            queue(r.status());
        else if (scan == scanDelete && r.lastOver)
            queue(r.lastOver());
    }
    if (!bandFree()) return;
    while (!r.waiting.empty()) {
        r.last = std::move(r.waiting.front());
        r.waiting.pop_front();
        const std::string utf8 = platform::toUtf8(r.last);
        traceSaid(utf8);
        if (r.speaker) r.speaker->say(utf8);
    }
}

bool readOutsWaiting() { return on() && (!readOuts().waiting.empty() || !readOuts().keysPressed.empty()); }

std::vector<ReadOutPart> readOutParts(const std::string& utf8Text) {
    std::vector<ReadOutPart> parts;
    const auto add = [&parts](const std::string& text, bool spell) {
        if (text.empty()) return;
        if (!spell && !parts.empty() && !parts.back().spelt)
            parts.back().utf8Text += text;
        else
            parts.push_back({text, spell});
    };
    for (std::size_t i = 0; i < utf8Text.size();) {
        const std::size_t end = std::min(utf8Text.find(' ', i), utf8Text.size());
        std::size_t first = i, last = end;
        while (first < last && punctuation(utf8Text[first])) ++first;
        while (last > first && punctuation(utf8Text[last - 1])) --last;
        const std::string word = utf8Text.substr(first, last - first);
        if (spelt(word, word.size() == utf8Text.size())) {
            add(utf8Text.substr(i, first - i), false);
            add(word, true);
            add(utf8Text.substr(last, end - last), false);
        } else {
            add(utf8Text.substr(i, end - i), false);
        }
        if (end < utf8Text.size()) add(" ", false);
        i = end + 1;
    }
    return parts;
}

}  // namespace machine

namespace platform {

ReadOutMode readOutMode() { return machine::readOuts().mode; }

void readOut(const std::string& text) {
    if (!machine::on()) return;
    machine::queue(text);
    machine::serveReadOuts();
}

void stationSending(bool sending) {
    machine::ReadOut& r = machine::readOuts();
    if (!machine::on() || sending == r.stationSending) return;
    r.stationSending = sending;
    // Speech never covers a station's Morse.
    if (sending)
        machine::stopSpeaking();
    else
        r.stationDoneAt = machine::now();
}

void onStatusReadOut(std::function<std::string()> status) { machine::readOuts().status = std::move(status); }

void onLastOverReadOut(std::function<std::string()> lastOver) {
    machine::readOuts().lastOver = std::move(lastOver);
}

}  // namespace platform
