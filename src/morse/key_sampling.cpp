// Every threshold is a multiple of keyDotTicks, so the length of a tick matters only for the
// resolution: a tick is the platform's counted loop of loopCalibration passes plus a sample,
// taken on the clock. The fixed factors (0.2, 2, 2.5, 0.7/0.3) are compared and computed in
// whole numbers so that their bounds hold exactly.
#include "morse/key_sampling.h"

#include <cmath>

#include "core/core_state.h"
#include "morse/decoder.h"
#include "morse/dot_recovery.h"
#include "morse/over_record.h"
#include "platform/platform.h"
#include "ui/main_screen.h"

namespace {

// One tick; true while the key is down. The keyboard buffer is drained every tick so that a
// held keypad 0 never fills it.
bool tickKeyDown(CoreState& s) {
    platform::keySamplingLoop(s.loopCalibration);
    const bool down = platform::keyIsDown(s.keyIdleStatus);
    s.keyInput = platform::pollKey();
    noteOverTick(s, down);
    return down;
}

// A dot lasts at least 0.2 and less than 2 dot lengths; anything else, even a tap, is a dash.
bool isDot(int downTicks, int dotTicks) { return 5 * downTicks >= dotTicks && downTicks < 2 * dotTicks; }

// 0.7 x dotTicks + 0.3 x downTicks, rounded to the nearest whole number, halves to even.
int adaptedDotTicks(int dotTicks, int downTicks) {
    const long tenths = 7L * dotTicks + 3L * downTicks;
    long whole = tenths / 10;
    const long rest = tenths % 10;
    if (rest > 5 || (rest == 5 && whole % 2 != 0)) ++whole;
    return static_cast<int>(whole);
}

void clearOperatorTextArea(CoreState& s) {
    homeTextCursor(s);
    platform::printText(s.blankLine, true);
    platform::locate(s.txRow + 1, s.txColumn);
    platform::printText(s.blankLine, true);
    homeTextCursor(s);
}

// Counts the silence until the key goes down, decoding a character at the character gap and a
// blank at every word gap.
void waitForKeyDown(CoreState& s) {
    s.keyUpTicks = 0;
    while (!s.keyingDone) {
        if (tickKeyDown(s)) {
            platform::sideToneOn();
            return;
        }
        ++s.keyUpTicks;
        // Decoded once, on the tick the silence reaches the character gap; a gap that is no
        // whole number of ticks is reached on the tick after it.
        if (s.keyUpTicks == std::ceil(s.keyDotTicks * s.charGapFactor)) decodeCharacter(s);
        if (s.overEnded) s.keyingDone = true;
        if (s.keyUpTicks >= s.keyDotTicks * s.wordGapFactor) {
            s.elementIndex = 0;
            decodeCharacter(s);
            // Further blanks follow every (wordGapFactor - 7) dot lengths of silence.
            s.keyUpTicks = 7 * s.keyDotTicks;
        }
    }
}

void waitForKeyUp(CoreState& s) {
    s.keyDownTicks = 0;
    while (tickKeyDown(s)) ++s.keyDownTicks;
    platform::sideToneOff();
}

void classifyPress(CoreState& s) {
    const bool dot = isDot(s.keyDownTicks, s.keyDotTicks);
    if (dot) {
        s.elementIndex = 2 * s.elementIndex + 1;
        s.keyDotTicks = adaptedDotTicks(s.keyDotTicks, s.keyDownTicks);
    } else {
        s.elementIndex = 2 * s.elementIndex + 2;
    }
    followDashRun(s, dot);
    if (s.elementIndex >= s.maxDecodeIndex) s.elementIndex = s.maxDecodeIndex;
}

}  // namespace

void readOperatorOver(CoreState& s) {
    platform::traceOperatorTurn();
    // The click also leaves the speaker at 1000 Hz for the side tone.
    platform::sound(1000, 0.1);
    showLeverRaised(s);
    homeTextCursor(s);
    s.operatorText.clear();
    s.silencePad.clear();
    s.dashRunTicks.clear();
    s.overEnded = false;
    s.keyingDone = false;
    clearOperatorTextArea(s);
    beginOverRecord(s);

    while (!s.keyingDone) {
        s.elementIndex = 0;
        while (!s.keyingDone) {
            waitForKeyDown(s);
            // A silence of more than 2.5 dot lengths starts a new character.
            if (2 * s.keyUpTicks > 5 * s.keyDotTicks) break;
            waitForKeyUp(s);
            classifyPress(s);
        }
    }
    finishOverRecord(s);
    showLeverLowered(s);
}
