// Every threshold is a multiple of a dot length in ticks, so the length of a tick matters only
// for the resolution: a tick is the platform's counted loop of loopCalibration passes plus a
// sample, taken on the clock. The classic rule's fixed factors (0.2, 2, 2.5, 0.7/0.3) are
// compared and computed in whole numbers so that their bounds hold exactly; the hand's own
// rule (morse/key_reading.h) decides, and this file only samples, acts and draws.
#include "morse/key_sampling.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "morse/decoder.h"
#include "morse/dot_recovery.h"
#include "morse/final_reading.h"
#include "morse/key_reading.h"
#include "morse/over_record.h"
#include "morse/sender.h"
#include "morse/tables.h"
#include "platform/input.h"
#include "platform/run.h"
#include "platform/sound.h"
#include "platform/text.h"
#include "state/core_state.h"

namespace {

constexpr double sideTonePitchHz = 1000;

// The record file keeps the dot length as a 16-bit whole number.
constexpr long dotTicksCeiling = 32767;

// One tick; true while the key is down. The keyboard buffer is drained every tick so that a
// held keypad 0 never fills it.
bool tickKeyDown(CoreState& s) {
    platform::keySamplingLoop(s.loopCalibration);
    const bool down = platform::keyIsDown(s.keyIdleStatus);
    platform::pollKey();
    noteOverTick(s, down);
    return down;
}

// A dot lasts at least 0.2 and less than 2 dot lengths; anything else, even a tap, is a dash.
bool isDot(KeyTicks downTicks, KeyTicks dotTicks) {
    return 5 * downTicks >= dotTicks && downTicks < 2 * dotTicks;
}

// 0.7 x dotTicks + 0.3 x downTicks, rounded to the nearest whole number, halves to even.
KeyTicks adaptedDotTicks(KeyTicks dotTicks, KeyTicks downTicks) {
    const long tenths = 7L * dotTicks + 3L * downTicks;
    long whole = tenths / 10;
    const long rest = tenths % 10;
    if (rest > 5 || (rest == 5 && whole % 2 != 0)) ++whole;
    return static_cast<KeyTicks>(whole);
}

// QRS slows the stations by three steps.
constexpr int qrsSteps = 3;

// Decodes the character or word gap keyed so far, shows it, and does what it asks.
void decodeAndAct(CoreState& s) {
    const ReadCharacter read = decodeCharacter(s);
    if (read.slowDown)
        for (int i = 0; i < qrsSteps; ++i) sendSlower(s);
    s.screen->showReadCharacter(s, read);
    if (read.endsOver) s.keyingDone = true;
    if (read.silenceEnd) s.overEnded = true;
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
        if (s.keyUpTicks == std::ceil(s.keyDotTicks * s.charGapFactor)) decodeAndAct(s);
        if (s.overEnded) s.keyingDone = true;
        if (s.keyUpTicks >= s.keyDotTicks * s.wordGapFactor) {
            s.elementIndex = 0;
            decodeAndAct(s);
            // Further blanks follow every (wordGapFactor - 7) dot lengths of silence.
            s.keyUpTicks = 7 * s.keyDotTicks;
        }
    }
}

void waitForKeyUp(CoreState& s, KeyTicks heldTicks = 0) {
    s.keyDownTicks = heldTicks;
    while (tickKeyDown(s)) ++s.keyDownTicks;
    platform::sideToneOff();
}

void classifyPress(CoreState& s) {
    const bool dot = isDot(s.keyDownTicks, s.keyDotTicks);
    if (dot) {
        s.elementIndex = treeStep(s.elementIndex, true);
        s.keyDotTicks = adaptedDotTicks(s.keyDotTicks, s.keyDownTicks);
    } else {
        s.elementIndex = treeStep(s.elementIndex, false);
    }
    followDashRun(s, dot);
    if (s.elementIndex >= s.data->maxDecodeIndex) s.elementIndex = s.data->maxDecodeIndex;
}

void readClassic(CoreState& s) {
    while (!s.keyingDone) {
        s.elementIndex = 0;
        while (!s.keyingDone) {
            waitForKeyDown(s);
            // Kept quirk: only a silence of more than 2.5 dot lengths starts a new character,
            // so one of 2 to 2.5 decodes a character and lets its path go on (E E reads E, I).
            if (2 * s.keyUpTicks > 5 * s.keyDotTicks) break;
            waitForKeyUp(s);
            classifyPress(s);
        }
    }
    const FractionalKeyTicks dot = s.keyDotTicks;
    KeyTimings& t = s.overTimings;
    t.dotTicks = t.unitTicks = t.gapUnitTicks = dot;
    t.dashTicks = 3 * dot;
    t.dotDashTicks = 2 * dot;
    t.charGapTicks = s.charGapFactor * dot;
    t.wordGapTicks = s.wordGapFactor * dot;
    // A blank every (wordGapFactor - 7) dot lengths after the word gap, or every tick.
    t.silenceLimitTicks = t.wordGapTicks + 101 * std::max((s.wordGapFactor - 7) * dot, 1.0);
}

// What the over was like when it began, for reading it again from there.
struct OverStart {
    int wabunOffset;
    std::string lastDecodedChar;
    long sendSpeedCpm;
    int sendDotUnit;
};

OverStart overStart(const CoreState& s) {
    return {s.wabunOffset, s.lastDecodedChar, s.sendSpeedCpm, s.sendDotUnit};
}

void addElement(CoreState& s, Element e) {
    s.elementIndex = treeStep(s.elementIndex, e == Element::dot);
    if (s.elementIndex >= s.data->maxDecodeIndex) s.elementIndex = s.data->maxDecodeIndex;
    s.characterDots = e == Element::dot && s.characterDots >= 0 ? s.characterDots + 1 : -1;
}

// At a character's end, the error sign as hands key it deletes the last word as the eight dots
// of HH do.
void actOnSilence(CoreState& s, SilenceEnd end) {
    switch (end) {
    case SilenceEnd::none: break;
    case SilenceEnd::character:
        if (s.characterDots >= errorSignDots) s.elementIndex = morse_sign::hh;
        decodeAndAct(s);
        s.elementIndex = 0;
        s.characterDots = 0;
        break;
    case SilenceEnd::word:
        s.elementIndex = 0;
        s.characterDots = 0;
        decodeAndAct(s);
        break;
    case SilenceEnd::over:
        s.overEnded = true;
        s.keyingDone = true;
        break;
    }
}

// The over from its first press as `morse` reads it (readLengths' spelling), shown afresh;
// what its first reading changed (wabun, a QRS) is taken back first.
void readOverAgain(CoreState& s, const OverStart& start, const std::string& morse) {
    platform::traceDecoded("<REREAD>");
    s.operatorText.clear();
    s.silenceBlanks = 0;
    s.wabunOffset = start.wabunOffset;
    s.lastDecodedChar = start.lastDecodedChar;
    if (s.sendSpeedCpm != start.sendSpeedCpm) {
        s.sendSpeedCpm = start.sendSpeedCpm;
        s.sendDotUnit = start.sendDotUnit;
        s.screen->showSendSpeed(s);
    }
    s.screen->clearOperatorText(s);
    s.elementIndex = 0;
    s.characterDots = 0;
    // An end sign inside the over ends nothing: the hand keyed on after it.
    for (char c : morse) {
        if (c == '.' || c == '-') addElement(s, c == '.' ? Element::dot : Element::dash);
        if (c == ' ') actOnSilence(s, SilenceEnd::character);
        if (c == '/') actOnSilence(s, SilenceEnd::word);
        s.keyingDone = false;
    }
}

// The silence after an end sign that makes it the over's end, in dot lengths of the gaps.
constexpr double endConfirmUnits = 2;

// The silence, in word gaps, after which the whole over is looked at for its end sign.
constexpr double lateEndWordGaps = 3;

// A dot length this far from the one the reading started from reads the over again.
constexpr double rereadRatio = 1.35;

bool clearlyOther(FractionalKeyTicks dotTicks, FractionalKeyTicks fromTicks) {
    return dotTicks > rereadRatio * fromTicks || rereadRatio * dotTicks < fromTicks;
}

void readSilenceWhole(CoreState& s, KeyReader& r, KeyTicks ticks) {
    for (SilenceEnd end = readSilence(r, ticks); end != SilenceEnd::none && !s.keyingDone;
         end = readSilence(r, ticks))
        actOnSilence(s, end);
}

// The keying taken while a station sent, read as the over's start: its finished presses and
// gaps, bounce taken out, and the run still going on left to the live reading (ticks, and
// whether held down).
std::pair<KeyTicks, bool> readBreakIn(CoreState& s, KeyReader& r) {
    const bool lastHeld = s.breakInTicks.size() % 2 == 1;
    const std::vector<KeyTicks> runs = debounced(r, s.breakInTicks, lastHeld);
    s.breakInTicks.clear();
    if (runs.empty()) return {0, false};
    for (std::size_t i = 0; i + 1 < runs.size() && !s.keyingDone; ++i) {
        if (i % 2 == 0) {
            addElement(s, readPress(r, runs[i]));
        } else {
            readSilenceWhole(s, r, runs[i]);
            readGap(r, runs[i]);
        }
    }
    return {runs.back(), runs.size() % 2 == 1};
}

// Holds the press through breaks too short to be the key let go (contact bounce): on return
// keyDownTicks is the whole press, its bridged breaks included, and the ticks of silence
// already counted after it are returned.
KeyTicks pressThroughBounce(CoreState& s, const KeyReader& r, KeyTicks heldTicks) {
    waitForKeyUp(s, heldTicks);
    for (;;) {
        // The tick that found the key up is counted in neither the press nor the gap.
        KeyTicks up = 0;
        bool downAgain = false;
        while (!downAgain && 1 + up < bridgeTicks(r)) {
            downAgain = tickKeyDown(s);
            if (!downAgain) ++up;
        }
        if (!downAgain) return up;
        platform::sideToneOn();
        waitForKeyUp(s, s.keyDownTicks + up + 2);
    }
}

std::string withoutEnds(std::string morse) {
    while (!morse.empty() && (morse.back() == ' ' || morse.back() == '/')) morse.pop_back();
    return morse;
}

// The whole over read once more, each part by the speed around it and, in English, its
// doubtful gaps taken as the contact's words want them.
std::string wholeOver(const CoreState& s, const OverStart& start, const KeyReader& r) {
    const auto decode = [&s](const std::string& code) { return readPattern(*s.data, code, 0); };
    const bool english = start.wabunOffset == 0 && s.wabunOffset == 0;
    return english ? finalReading(r, {s.station.dxCall, platform::upperCase(s.operatorCall)}, decode, true)
                   : readWhole(r, true);
}

// Whether an over spelt as readWhole spells it ends with its sign as the live reading's
// signs end it: a K, AR or KN after something else, or two Es, even where the gap before
// them reads as no word's end.
bool endsWithSign(const std::string& morse) {
    std::vector<std::string> codes{""};
    for (char c : morse) {
        if (c == '.' || c == '-')
            codes.back() += c;
        else if (!codes.back().empty())
            codes.emplace_back();
    }
    if (codes.back().empty()) codes.pop_back();
    if (codes.size() < 2) return false;
    for (const std::string_view sign : {std::string_view("-.-"), signPattern("AR"), signPattern("KN")})
        if (codes.back() == sign) return true;
    return codes.back() == "." && codes[codes.size() - 2] == ".";
}

// A K read after a word of one or two characters the contact does not expect (the 7 of
// 7K4QOB, the V of VK2XYZ) may stand inside a call the hand goes on keying after a pause.
bool mayBeInsideACall(const CoreState& s) {
    std::string text = s.operatorText;
    if (!text.ends_with(" K ")) return false;
    text.erase(text.size() - 3);
    const std::size_t blank = text.find_last_of(' ');
    const std::string word = text.substr(blank == std::string::npos ? 0 : blank + 1);
    return !word.empty() && word.size() <= 2 &&
           expectedScore(word, {s.station.dxCall, platform::upperCase(s.operatorCall)}) == 0;
}

// At the over's end the whole over is read once more; where that reads otherwise than the live
// reading did, it replaces it.
void readFinally(CoreState& s, const OverStart& start, const KeyReader& r) {
    const std::string whole = wholeOver(s, start, r);
    if (withoutEnds(whole) == withoutEnds(r.morse)) return;
    const bool ended = s.overEnded;
    s.keyingDone = false;
    readOverAgain(s, start, whole);
    s.keyingDone = true;
    s.overEnded = ended;
}

void readByTheHand(CoreState& s) {
    const OverStart start = overStart(s);
    const std::optional<double> keyerDot = platform::keyerDotSeconds();
    const double tickSeconds = platform::keySamplingTickSeconds(s.loopCalibration);
    FractionalKeyTicks readFrom = keyerDot && tickSeconds > 0 ? *keyerDot / tickSeconds : s.keyDotTicks;
    s.keyReader = startReading(readFrom, keyerDot && tickSeconds > 0, s.charGapFactor, s.wordGapFactor,
                               1000 * tickSeconds, s.wordGapFactor == defaultWordGapFactor(s));
    KeyReader& r = s.keyReader;
    s.elementIndex = 0;
    s.characterDots = 0;
    auto [runTicks, pressing] =
        s.breakInTicks.empty() ? std::pair<KeyTicks, bool>{0, false} : readBreakIn(s, r);
    bool firstTick = !pressing && r.pressTicks.empty();
    while (!s.keyingDone) {
        KeyTicks heldTicks = pressing ? runTicks : 0;
        const bool afterSilence = !pressing;
        KeyTicks gapTicks = 0;
        if (afterSilence) {
            s.keyUpTicks = runTicks;
            bool down = false;
            KeyTicks endsAt = -1;  // of the silence: an end sign ends the over
            bool signLooked = r.pressTicks.empty();
            while (!s.keyingDone && !down) {
                down = tickKeyDown(s);
                // A press already under way when the over began counts from when the key
                // went down, not from when the listening loop noticed it.
                if (down && firstTick && tickSeconds > 0)
                    heldTicks = static_cast<KeyTicks>(std::lround(platform::keyHeldSeconds() / tickSeconds));
                firstTick = false;
                if (down) break;
                actOnSilence(s, readSilence(r, ++s.keyUpTicks));
                // An end sign ends the over once the silence after it has gone on a little: a K
                // read inside a call the hand goes on keying is no end.
                if (s.keyingDone && !s.overEnded && endsAt < 0) {
                    endsAt = s.keyUpTicks +
                             static_cast<KeyTicks>(std::lround(endConfirmUnits * r.timings.gapUnitTicks));
                    // After the first characters of a call, longer: past the hand's hesitations.
                    if (mayBeInsideACall(s))
                        endsAt = std::max(endsAt, static_cast<KeyTicks>(
                                                      std::lround(lateEndWordGaps * r.timings.wordGapTicks)));
                    s.keyingDone = false;
                }
                if (endsAt >= 0 && s.keyUpTicks >= endsAt) s.keyingDone = true;
                // A sign the live reading ran into the word before it ends the over too, once
                // the silence is longer than the hand's hesitations.
                if (!s.keyingDone && !signLooked &&
                    s.keyUpTicks >= lateEndWordGaps * r.timings.wordGapTicks) {
                    signLooked = true;
                    s.keyingDone = endsWithSign(wholeOver(s, start, r));
                }
            }
            if (!down) break;
            gapTicks = s.keyUpTicks;
        }
        platform::sideToneOn();
        const KeyTicks upTicks = pressThroughBounce(s, r, heldTicks);
        pressing = false;
        if (s.keyDownTicks < tapTicks(r)) {
            // A lone tap: the silence before it goes on.
            runTicks = gapTicks + s.keyDownTicks + 1 + upTicks;
            continue;
        }
        runTicks = upTicks;
        if (afterSilence && !r.pressTicks.empty()) readGap(r, gapTicks);
        addElement(s, readPress(r, s.keyDownTicks));
        if (clearlyOther(r.timings.unitTicks, readFrom)) {
            readFrom = r.timings.unitTicks;
            readOverAgain(s, start, readAgain(r, readFrom));
        }
    }
    if (!r.pressTicks.empty()) readFinally(s, start, r);
    if (!r.pressTicks.empty())
        s.keyDotTicks =
            static_cast<KeyTicks>(std::clamp(std::lround(r.timings.unitTicks), 1L, dotTicksCeiling));
    s.overTimings = r.timings;
}

}  // namespace

void watchBreakIn(const CoreState& s) {
    // A press held since a page or question began unseen: it is no break-in.
    if (s.classicDecoder || (s.keyUpAwaited && platform::keyIsDown(s.keyIdleStatus))) return;
    platform::watchKeying(s.keyIdleStatus);
}

void takeBreakIn(CoreState& s) {
    const double tickSeconds = platform::keySamplingTickSeconds(s.loopCalibration);
    s.breakInTicks.clear();
    for (double seconds : platform::endKeyingWatch())
        if (tickSeconds > 0)
            s.breakInTicks.push_back(static_cast<KeyTicks>(std::lround(seconds / tickSeconds)));
}

double defaultWordGapFactor(const CoreState& s) { return s.classicDecoder ? 10 : 4.5; }

void readOperatorOver(CoreState& s) {
    platform::traceOperatorTurn();
    // The click is at the side tone's pitch: a key pressed during it sounds in its phase.
    platform::setSideTonePitch(sideTonePitchHz);
    platform::tone(sideTonePitchHz, 0.1);
    s.screen->showLeverRaised(s);
    s.screen->homeTextCursor(s);
    s.operatorText.clear();
    s.silenceBlanks = 0;
    s.dashRunTicks.clear();
    s.overEnded = false;
    s.keyingDone = false;
    s.screen->clearOperatorText(s);
    beginOverRecord(s);

    if (s.classicDecoder)
        readClassic(s);
    else
        readByTheHand(s);
    finishOverRecord(s);
    s.screen->showLeverLowered(s);
}
