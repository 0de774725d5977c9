#include "app/morse_read_out.h"

#include <algorithm>

#include "app/keying.h"
#include "platform/input.h"

namespace app {
namespace {

// Length of the UTF-8 sequence that starts with byte c.
std::size_t sequenceLength(unsigned char c) { return c < 0x80 ? 1 : c < 0xe0 ? 2 : c < 0xf0 ? 3 : 4; }

// The codes of the characters that have Morse, in either case; the others are left out, and
// blanks make one word space.
std::vector<std::string> keyableCodes(const std::string& utf8) {
    std::vector<std::string> codes;
    std::string error;
    for (std::size_t i = 0; i < utf8.size();) {
        const std::string symbol = utf8.substr(i, sequenceLength(static_cast<unsigned char>(utf8[i])));
        i += symbol.size();
        if (symbol == "<" || symbol == ">") continue;  // no sign is read out
        const auto code = morseCodes(symbol, error);
        if (!code) continue;
        // A word space once, never at the start.
        if (code->front().empty() && (codes.empty() || codes.back().empty())) continue;
        codes.push_back(code->front());
    }
    return codes;
}

}  // namespace

void MorseReadOut::say(const std::string& utf8Text) {
    const std::vector<std::string> codes = keyableCodes(utf8Text);
    if (codes.empty()) return;
    const double dot = platform::dotSeconds(wpm_);
    double at = std::max(machine::now(), endsAt_);
    for (const KeySegment& segment : keyingSchedule(codes, {.wpm = wpm_})) {
        if (segment.down) tones_.push_back({at, segment.seconds});
        at += segment.seconds;
    }
    endsAt_ = at + 7 * dot;
    lay();
}

void MorseReadOut::stop() {
    tones_.clear();
    endsAt_ = 0;
    lay();
}

void MorseReadOut::lay() {
    const double now = machine::now();
    std::erase_if(tones_, [now](const Tone& t) { return t.start + t.length <= now; });
    machine::ReadOutKeying keying;
    keying.pitchHz = readOutPitchHz;
    for (const Tone& t : tones_)
        keying.tones.push_back({std::max(t.start - now, 0.0), t.length - std::max(now - t.start, 0.0)});
    machine::setReadOutKeying(keying);
}

}  // namespace app
