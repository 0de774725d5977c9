// The read-outs keyed in Morse for a player who would rather not hear speech, at a speed of
// the player's choice and a pitch apart from the stations'.
#pragma once

#include <string>
#include <vector>

#include "platform/machine/machine.h"

namespace app {

// Between the stations' 948 to 990 Hz and below their neighbours' nearest.
inline constexpr double readOutPitchHz = 600;

class MorseReadOut : public machine::Speaker {
public:
    explicit MorseReadOut(double wpm) : wpm_(wpm) {}
    // Keyed after what is being keyed, a word space between them. Characters without Morse
    // (kanji, kana other than half-width) are left out.
    void say(const std::string& utf8Text) override;
    void stop() override;

private:
    struct Tone {
        double start;  // [machine seconds]
        double length;
    };
    void lay();

    double wpm_;
    std::vector<Tone> tones_;
    double endsAt_ = 0;  // [machine seconds] the last tone's end and the gap after it
};

}  // namespace app
