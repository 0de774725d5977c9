// Key sampling to the tick: the key is scripted sample by sample through the port, so every
// press and silence has the exact length in ticks that the routine counts.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "morse/audio_machine.h"
#include "morse/dot_recovery.h"
#include "morse/key_sampling.h"
#include "platform/input.h"
#include "platform/machine/input/key_lines.h"
#include "platform/machine/machine.h"
#include "platform/machine/sound/synth.h"
#include "platform/run.h"
#include "platform/sound.h"
#include "state/core_state.h"
#include "support/morse_tables.h"

namespace {

constexpr int portKeyDown = machine::idleKeyLines & ~machine::printerKeyLine;
constexpr int portKeyUp = machine::idleKeyLines;

// The key's state at each sample, as runs; up for ever after the last run.
class KeyScript {
public:
    // Entered with the key down: a press the routine counts as `ticks` ticks.
    KeyScript& press(long ticks) { return add(true, ticks + 1); }
    // A silence after a press; keyUpTicks has reached `ticks` when the key goes down again.
    KeyScript& gap(long ticks) { return add(false, ticks + 1); }
    KeyScript& dots(int count, long length, long spacing) {
        for (int i = 0; i < count; ++i) {
            if (i > 0) gap(spacing);
            press(length);
        }
        return *this;
    }

    // A text of dots, dashes and blanks (".- -..") at a hand's dot length in ticks: a dot
    // between elements, three between characters and `wordGap` dots between words.
    KeyScript& hand(const std::string& code, long dot, long wordGap = 12) {
        bool pressed = false;
        long gapDots = 0;
        for (char c : code) {
            if (c == ' ') {
                gapDots = gapDots == 0 ? 3 : wordGap;
                continue;
            }
            if (pressed) gap((gapDots == 0 ? 1 : gapDots) * dot);
            press((c == '-' ? 3 : 1) * dot);
            pressed = true;
            gapDots = 0;
        }
        return *this;
    }

    bool sample() {
        ++samples_;
        while (run_ < runs_.size() && used_ == runs_[run_].second) {
            ++run_;
            used_ = 0;
        }
        if (run_ == runs_.size()) return false;
        ++used_;
        return runs_[run_].first;
    }
    // Samples taken since the script ran out (the final silence).
    long samplesAfterScript() const { return samples_ - scripted_; }

private:
    KeyScript& add(bool down, long samples) {
        runs_.emplace_back(down, samples);
        scripted_ += samples;
        return *this;
    }
    std::vector<std::pair<bool, long>> runs_;
    std::size_t run_ = 0;
    long used_ = 0;
    long samples_ = 0;
    long scripted_ = 0;
};

struct Decodes : machine::TraceListener {
    void sent(int, const std::string&) override {}
    void decoded(const std::string& text) override { texts.push_back(text); }
    std::vector<std::string> texts;
};

class KeySampling : public testing::Test {
protected:
    void SetUp() override {
        s.keyIdleStatus = platform::readKeyPort();
        machine::setPortReader([this] { return script.sample() ? portKeyDown : portKeyUp; });
        machine::setTraceListener(&decodes);
        s.data = &builtMorseTables();
        s.loopCalibration = shippedLoopCalibration;
        s.keyDotTicks = 50;
    }
    void TearDown() override {
        machine::setTraceListener(nullptr);
        machine::setPortReader(nullptr);
    }
    // One over with a fresh script; the state carries over from the previous one.
    void over(KeyScript keying) {
        script = std::move(keying);
        decodes.texts.clear();
        readOperatorOver(s);
    }

    AudioMachine audio;
    KeyScript script;
    Decodes decodes;
    std::unique_ptr<CoreState> state = std::make_unique<CoreState>();
    CoreState& s = *state;
};

TEST_F(KeySampling, PressesFrom10To99TicksAreDotsAtDotLength50) {
    const struct {
        long ticks;
        const char* text;
    } cases[] = {{9, "T "}, {10, "E "}, {50, "E "}, {99, "E "}, {100, "T "}, {300, "T "}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ticks);
        s.keyDotTicks = 50;
        over(KeyScript().press(c.ticks));
        EXPECT_EQ(s.operatorText, c.text);
        EXPECT_TRUE(s.overEnded);
    }
}

TEST_F(KeySampling, DotLengthFollowsDotsOnly) {
    const struct {
        long ticks;
        int after;
    } cases[] = {
        {70, 56},   // 35 + 21
        {55, 52},   // 35 + 16.5 = 51.5, halves to even
        {45, 48},   // 35 + 13.5 = 48.5, halves to even
        {60, 53},   // 35 + 18
        {10, 38},   // the shortest dot
        {100, 50},  // a dash leaves it
        {9, 50},    // so does a tap, read as a dash
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ticks);
        s.keyDotTicks = 50;
        over(KeyScript().press(c.ticks));
        EXPECT_EQ(s.keyDotTicks, c.after);
    }
}

TEST_F(KeySampling, CharacterGapIsReachedExactlyAndTheResetNeedsMoreThan2Point5Dots) {
    const struct {
        long gap;
        const char* text;
    } cases[] = {
        {99, "I "},                  // no character gap: one path
        {100, "EI "},                // decoded at exactly 2 dots, the path goes on
        {125, "EI "}, {126, "EE "},  // a new character
        {499, "EE "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gap);
        over(KeyScript().press(50).gap(c.gap).press(50));
        EXPECT_EQ(s.operatorText, c.text);
        EXPECT_EQ(s.keyDotTicks, 50);
    }
}

TEST_F(KeySampling, GapOfNoWholeNumberOfTicksIsReachedOnTheTickAfter) {
    s.charGapFactor = 2.01;  // 100.5 ticks
    over(KeyScript().press(50).gap(100).press(50));
    EXPECT_EQ(s.operatorText, "I ");
    over(KeyScript().press(50).gap(101).press(50));
    EXPECT_EQ(s.operatorText, "EI ");
}

TEST_F(KeySampling, FiveHundredTicksOfSilenceDecodeABlank) {
    over(KeyScript().press(50).gap(500).press(50));
    // "E E " ends the over as soon as its last blank is decoded.
    EXPECT_EQ(s.operatorText, "E E ");
    EXPECT_FALSE(s.overEnded);
    EXPECT_EQ(decodes.texts, (std::vector<std::string>{"E", " ", "E", " "}));
}

TEST_F(KeySampling, EightDotsAreHHAndNineReachTheCeiling) {
    over(KeyScript().dots(8, 50, 50));
    EXPECT_EQ(decodes.texts.front(), "<HH>");
    EXPECT_EQ(s.operatorText, " ");
    over(KeyScript().dots(9, 50, 50));
    EXPECT_EQ(decodes.texts.front(), "-");
    EXPECT_EQ(s.operatorText, "- ");
    over(KeyScript().dots(12, 50, 50));
    EXPECT_EQ(s.operatorText, "- ");
}

TEST_F(KeySampling, SilenceEndsTheOverAfter313DotLengths) {
    over(KeyScript().press(50));
    // The first sample after the press is the release; then 10 dots to the first blank and
    // 3 more for each of the 101 that follow.
    const long silence = script.samplesAfterScript();
    EXPECT_GE(silence, 313 * 50);
    EXPECT_LE(silence, 313 * 50 + 2);
    EXPECT_EQ(s.operatorText, "E ");
    EXPECT_EQ(s.silenceBlanks, 101);
    EXPECT_TRUE(s.overEnded);
}

TEST_F(KeySampling, WithWordGapFactor7TheLimitFollowsTheFirstBlankIn101Ticks) {
    s.wordGapFactor = 7;
    over(KeyScript().press(50));
    const long silence = script.samplesAfterScript();
    EXPECT_GE(silence, 7 * 50 + 101);
    EXPECT_LE(silence, 7 * 50 + 101 + 2);
    EXPECT_TRUE(s.overEnded);
}

TEST_F(KeySampling, TransmitWithoutKeyingDecodesOnlySilence) {
    // F3: entered with the key up; the first blank already counts as silence.
    for (int i = 0; i < 40; ++i) machine::pressCharacter('x');
    over(KeyScript());
    EXPECT_TRUE(s.overEnded);
    EXPECT_EQ(s.operatorText, "");
    EXPECT_TRUE(decodes.texts.empty());
    EXPECT_EQ(s.silenceBlanks, 101);
    // Blanks at the character gap (100 ticks, nothing keyed), at 500 and every 150 after.
    EXPECT_EQ(script.samplesAfterScript(), 500 + 99 * 150 + 1);
    // The keyboard buffer was drained on every tick.
    EXPECT_EQ(platform::pollKey(), "");
}

TEST_F(KeySampling, EachOverStartsAfresh) {
    over(KeyScript().press(150).gap(50).press(50).gap(50).press(150));  // K, alone: no end sign
    EXPECT_EQ(s.operatorText, "K ");
    EXPECT_TRUE(s.overEnded);
    over(KeyScript().press(50).gap(500).press(50));
    EXPECT_EQ(s.operatorText, "E E ");
    EXPECT_FALSE(s.overEnded);
    EXPECT_EQ(s.silenceBlanks, 0);
}

TEST_F(KeySampling, SideToneSoundsWhileTheKeyIsDown) {
    const std::size_t begin = audio.backend.samples.size();
    over(KeyScript().press(500).gap(500).press(150));
    std::vector<float> heard(audio.backend.samples.begin() + begin, audio.backend.samples.end());
    const auto runs = nonZeroRuns(heard);
    ASSERT_GE(runs.size(), 3u);
    // The click: 0.1 clock tick at 1000 Hz.
    EXPECT_EQ(runs[0].length, std::llround(0.1 / platform::clockTicksPerSecond * machine::audioRate) - 2);
    // Each press sounds for its ticks (0.8 ms each), give or take the gate's soft edges.
    const double samplesPerTick =
        platform::keySamplingTickSeconds(shippedLoopCalibration) * machine::audioRate;
    EXPECT_NEAR(runs[1].length, 501 * samplesPerTick, 200);
    EXPECT_NEAR(runs.back().length, 151 * samplesPerTick, 200);
    EXPECT_NEAR(runs.back().start - runs[1].start, (501 + 501) * samplesPerTick, 10);
}

// CQ CQ DE JA1ZZZ, character by character; "  " is a word gap.
const char* const cqCode = "-.-. --.-  -.-. --.-  -.. .  .--- .- .---- --.. --.. --..";

TEST_F(KeySampling, TooShortADotLengthRecoversWithinTheFirstWord) {
    const struct {
        long dot;
        int storedDot;
    } cases[] = {{188, 75}, {300, 75}, {150, 75}, {400, 50}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dot);
        s.keyDotTicks = c.storedDot;
        over(KeyScript().hand(cqCode, c.dot));
        const std::string& text = s.operatorText;
        ASSERT_GE(text.size(), 14u);
        EXPECT_EQ(text.substr(text.size() - 14), " CQ DE JA1ZZZ ") << text;
        EXPECT_NEAR(s.keyDotTicks, c.dot, c.dot / 10);
        // The next over is read from its first element.
        over(KeyScript().hand(cqCode, c.dot));
        EXPECT_EQ(s.operatorText, "CQ CQ DE JA1ZZZ ");
    }
}

TEST_F(KeySampling, AHandNearTheStoredSpeedKeepsItsReading) {
    // Dashes only, however uneven, are one group: the dot length stays.
    s.keyDotTicks = 75;
    over(KeyScript().press(230).gap(83).press(300).gap(83).press(250).gap(250).press(210).gap(83).press(320));
    EXPECT_EQ(s.operatorText, "OM ");
    EXPECT_EQ(s.keyDotTicks, 75);
    // Dots read as dots end every run: the dot length follows them as it always did.
    s.keyDotTicks = 75;
    over(KeyScript().hand(cqCode, 83));
    EXPECT_EQ(s.operatorText, "CQ CQ DE JA1ZZZ ");
    EXPECT_NEAR(s.keyDotTicks, 83, 2);
}

TEST_F(KeySampling, AKReadInsideACallTheHandGoesOnKeyingIsNoEnd) {
    // By the hand's own rule: 7K4 with a pause of 5.6 dots after the K, past the word gap
    // the hand's gaps give (4.5 dots), is keyed on; the K and the silence after it end the over.
    s.classicDecoder = false;
    s.wordGapFactor = defaultWordGapFactor(s);
    KeyScript keying;
    keying.hand(".-.  .-.  --...", 50, 7).gap(350).hand("-.-", 50).gap(280).hand("....-  -.-", 50, 7);
    over(std::move(keying));
    EXPECT_EQ(s.operatorText, "R R 7 K 4 K ");
}

TEST_F(KeySampling, AKTheHandKeyedOnAfterStaysInTheOverWhenTheOverIsReadAgain) {
    // The same K inside 7K4, then DE with its letter gap short as an element gap: the over's
    // final reading reads DE, and the over read again goes on past the K.
    s.classicDecoder = false;
    s.wordGapFactor = defaultWordGapFactor(s);
    KeyScript keying;
    keying.hand(".-.  .-.  --...", 50, 7).gap(350).hand("-.-", 50).gap(280).hand("....-", 50).gap(350);
    keying.hand("-..", 50).gap(80).hand(".", 50).gap(350).hand("- -. -..-  -.-", 50, 7);
    over(std::move(keying));
    EXPECT_EQ(s.operatorText, "R R 7 K 4 DE TNX K ");
}

TEST_F(KeySampling, AKAfterACallsFirstCharactersWaitsOutTheHandsHesitation) {
    // By the hand's own rule: a pause of 9 dots after the K of 7K4 or VK2, where the other end
    // signs end the over two dot lengths past the word's end; the hand keys the call on.
    const struct {
        const char* what;
        const char* before;
        const char* after;
        const char* read;
    } cases[] = {
        {"7K4", ".-.  .-.  --...  -.-", "....-  -.-", "R R 7 K 4 K "},
        {"VK2", "...-  -.-", "..---  -.-", "V K 2 K "},
    };
    s.classicDecoder = false;
    s.wordGapFactor = defaultWordGapFactor(s);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        KeyScript keying;
        keying.hand(c.before, 50, 7).gap(450).hand(c.after, 50, 7);
        over(std::move(keying));
        EXPECT_EQ(s.operatorText, c.read);
    }
}

TEST_F(KeySampling, AnEndSignRunIntoTheWordBeforeItStillEndsTheOver) {
    // By the hand's own rule, with the sign keyed a letter gap after the last word: the over
    // ends by its sign once the silence is past the hand's hesitations, not by the silence limit.
    const struct {
        const char* code;
        bool endsBySign;
    } cases[] = {
        {"--.- - .... ..--.. -.-", true},  // QTH?K
        {"--... ...-- . .", true},         // 73EE
        {"- -. -..-  ..-. -...", false},   // TNX FB: no sign, the silence ends it
        {"- -. -..- .", false},            // TNXE: one E is no end
    };
    s.classicDecoder = false;
    s.wordGapFactor = defaultWordGapFactor(s);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        over(KeyScript().hand(c.code, 50, 7));
        EXPECT_EQ(!s.overEnded, c.endsBySign);
        if (c.endsBySign) {
            EXPECT_LT(script.samplesAfterScript(), 40 * 50);
        }
    }
}

TEST_F(KeySampling, BounceAtFortyWordsAMinuteStaysBridgedWhileTheDotsAreShort) {
    // Dots of 24 ticks (19 ms) and dashes of 104, each dash made with a 2.4 ms break 5 ms after
    // the make, after an I keyed with dots of 15: the breaks are bridged all through the over,
    // though the dots pull the dot length down.
    s.classicDecoder = false;
    s.wordGapFactor = defaultWordGapFactor(s);
    s.keyDotTicks = 37;
    KeyScript keying;
    keying.press(15).gap(28).press(15);
    for (int letter = 0; letter < 12; ++letter)
        keying.gap(80).press(24).gap(28).press(6).gap(3).press(98).gap(28).press(24);
    over(std::move(keying));
    EXPECT_EQ(s.operatorText, "IRRRRRRRRRRRR ");
}

TEST(DashRun, OnlyTwoClearGroupsGiveADotLength) {
    const struct {
        std::vector<int> ticks;
        std::optional<int> dot;
    } cases[] = {
        {{562, 188, 562, 188}, 188},  // C at 8 WPM
        {{600, 190, 540, 180, 560}, 185},
        {{188, 562, 562}, std::nullopt},                 // too few
        {{188, 562, 562, 562}, std::nullopt},            // one short press is no group
        {{230, 300, 250, 210, 320}, std::nullopt},       // uneven dashes
        {{200, 210, 290, 300}, std::nullopt},            // groups too close
        {{100, 105, 900, 950}, std::nullopt},            // too far apart for dots and dashes
        {{100, 140, 196, 274, 560, 580}, std::nullopt},  // short ones spread as wide as the gap
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.ticks));
        EXPECT_EQ(dotTicksOfDashRun(c.ticks), c.dot);
    }
}

}  // namespace

// The straight key's line moved at given times, as the scripted session's hand does it.
struct TimedHand : machine::InputSource {
    std::vector<std::pair<double, bool>> changes;  // [machine seconds] when, down
    std::size_t next = 0;
    double nextEventTime() override { return next < changes.size() ? changes[next].first : 1e9; }
    void deliverUntil(double t) override {
        for (; next < changes.size() && changes[next].first <= t; ++next)
            machine::setKeyLine(machine::KeyLine::script, changes[next].second);
    }
    void atStepBoundary() override {}
};

TEST(FirstElement, APressTheListeningLoopSawFirstSoundsAsLongAsItWasKeyed) {
    AudioMachine audio;
    auto state = std::make_unique<CoreState>();
    CoreState& s = *state;
    s.data = &builtMorseTables();
    s.loopCalibration = shippedLoopCalibration;
    s.keyDotTicks = 75;
    s.keyIdleStatus = platform::readKeyPort();
    // A dot of 60 ms, pressed while the listening loop waits: it sees the key 11 ms later.
    const double pressed = machine::now() + 0.001;
    TimedHand hand;
    hand.changes = {{pressed, true}, {pressed + 0.060, false}};
    machine::setInputSource(&hand);
    platform::countedLoop(60);
    ASSERT_TRUE(platform::keyIsDown(s.keyIdleStatus));
    const std::size_t begin = audio.backend.samples.size();
    readOperatorOver(s);
    machine::setInputSource(nullptr);
    EXPECT_EQ(s.operatorText.substr(0, 1), "E");

    std::vector<float> heard(audio.backend.samples.begin() + begin, audio.backend.samples.end());
    const auto runs = nonZeroRuns(heard);
    ASSERT_GE(runs.size(), 2u);
    // After the click, the dot: its 60 ms from the press, and the ramp down after the release,
    // within a tick of the key sampling.
    const double samplesPerTick =
        platform::keySamplingTickSeconds(shippedLoopCalibration) * machine::audioRate;
    EXPECT_NEAR(runs[1].length, 0.060 * machine::audioRate + machine::gateRampSamples, samplesPerTick);
}

TEST(FirstElement, TheOversFirstPressCountsFromWhenTheKeyWentDown) {
    // RIG at 40 WPM (dots of 30 ms) from the shipped 20 WPM: the listening loop sees the first
    // press some milliseconds after the key went down, at any phase of its pass.
    for (const long lagPasses : {5L, 15L, 25L, 35L, 45L, 55L, 65L}) {
        SCOPED_TRACE(testing::Message() << "seen " << 0.2 * static_cast<double>(lagPasses) << " ms late");
        AudioMachine audio;
        auto state = std::make_unique<CoreState>();
        CoreState& s = *state;
        s.data = &builtMorseTables();
        s.classicDecoder = false;
        s.wordGapFactor = defaultWordGapFactor(s);
        s.loopCalibration = shippedLoopCalibration;
        s.keyDotTicks = 75;
        s.keyIdleStatus = platform::readKeyPort();
        const double dot = 0.030;
        double at = machine::now() + 0.0001;
        TimedHand hand;
        for (const char* code : {".-.", "..", "--."}) {
            for (const char* e = code; *e; ++e) {
                hand.changes.push_back({at, true});
                at += (*e == '-' ? 3 : 1) * dot;
                hand.changes.push_back({at, false});
                at += dot;
            }
            at += 2 * dot;
        }
        machine::setInputSource(&hand);
        platform::countedLoop(lagPasses);
        ASSERT_TRUE(platform::keyIsDown(s.keyIdleStatus));
        readOperatorOver(s);
        machine::setInputSource(nullptr);
        EXPECT_EQ(s.operatorText.substr(0, 3), "RIG");
    }
}
