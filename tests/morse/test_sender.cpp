// The sender in the rendered audio: every element and gap as long as its units say, to the
// sample; the unit's limits; the needle of the left meter; the calibration's arithmetic.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "morse/audio_machine.h"
#include "morse/sender.h"
#include "platform/input.h"
#include "platform/machine/machine.h"
#include "platform/run.h"
#include "platform/screen.h"
#include "platform/sound.h"
#include "platform/text.h"
#include "screen/main_screen.h"
#include "screen/main_screen_drawing.h"
#include "screen/main_screen_layout.h"
#include "state/core_state.h"
#include "support/morse_tables.h"

namespace {

struct Traced : machine::TraceListener {
    void sent(int pitchHz, const std::string& text) override { sends.emplace_back(pitchHz, text); }
    void decoded(const std::string&) override {}
    std::vector<std::pair<int, std::string>> sends;
};

class Sender : public testing::Test {
protected:
    void SetUp() override {
        s.data = &builtMorseTables();
        s.soundMode = 3;
        s.toneFrequency = 700;
        machine::setTraceListener(&trace);
    }
    void TearDown() override { machine::setTraceListener(nullptr); }

    std::int64_t samplesOf(double units, double unitTicks) {
        return std::llround(units * unitTicks / platform::clockTicksPerSecond * machine::audioRate);
    }

    AudioMachine audio{12 * 3600};
    Traced trace;
    std::unique_ptr<CoreState> state = std::make_unique<CoreState>();
    CoreState& s = *state;
};

// Tone and silence segments, in units, as the sender must lay them end to end.
struct Segment {
    bool tone;
    double units;
};

TEST_F(Sender, ABlankBAtOneTickPerUnit) {
    s.sendDotUnit = sendDotUnitsPerClockTick;
    const std::vector<Segment> expected = {
        {true, 1},  {false, 1}, {true, 3}, {false, 1}, {false, 3},                         // A
        {false, 7},                                                                        // blank
        {true, 3},  {false, 1}, {true, 1}, {false, 1}, {true, 1},  {false, 1}, {true, 1},  // B
        {false, 1}, {false, 3},
    };
    const std::int64_t begin = audio.backend.samples.size();
    sendMorse(s, "A B");
    const double endSeconds = machine::now();

    std::vector<float> heard(audio.backend.samples.begin() + begin, audio.backend.samples.end());
    const std::vector<SoundRun> runs = nonZeroRuns(heard);
    std::vector<SoundRun> tones;
    std::int64_t at = 0;
    for (const Segment& segment : expected) {
        const std::int64_t length = samplesOf(segment.units, 1.0);
        if (segment.tone) tones.push_back({at + 1, length - 2});
        at += length;
    }
    ASSERT_EQ(runs.size(), tones.size());
    const std::int64_t offset = runs[0].start - tones[0].start;
    for (std::size_t i = 0; i < tones.size(); ++i) {
        EXPECT_EQ(runs[i].start - offset, tones[i].start) << "element " << i;
        EXPECT_EQ(runs[i].length, tones[i].length) << "element " << i;
    }
    // The call returns when its last gap has played.
    EXPECT_EQ(std::llround(endSeconds * machine::audioRate) - begin - offset, at);
    ASSERT_EQ(trace.sends.size(), 1u);
    EXPECT_EQ(trace.sends[0], std::make_pair(700, std::string("A B")));
}

TEST_F(Sender, UnitIsLimitedOnTheSpeaker) {
    const struct {
        int sendDotUnit;
        double unitTicks;
    } cases[] = {{3000, 2.5}, {2500, 2.5}, {1500, 1.5}, {500, 0.5}, {300, 0.5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sendDotUnit);
        s.sendDotUnit = c.sendDotUnit;
        const std::size_t begin = audio.backend.samples.size();
        sendMorse(s, "E");
        std::vector<float> heard(audio.backend.samples.begin() + begin, audio.backend.samples.end());
        const auto runs = nonZeroRuns(heard);
        ASSERT_EQ(runs.size(), 1u);
        EXPECT_EQ(runs[0].length, samplesOf(1, c.unitTicks) - 2);
        EXPECT_EQ(static_cast<std::int64_t>(heard.size()),
                  samplesOf(1, c.unitTicks) + samplesOf(1, c.unitTicks) + samplesOf(3, c.unitTicks));
    }
}

TEST_F(Sender, SignsAndCharactersWithoutARow) {
    s.sendDotUnit = sendDotUnitsPerClockTick;
    const struct {
        const char* text;
        std::vector<double> tones;
        double units;  // the whole call
    } cases[] = {
        {"%", {1, 1, 1, 3, 1, 3}, 10 + 6 + 3},
        {"@", {3, 1, 1, 3, 3, 3}, 14 + 6 + 3},
        {"a", {}, 3},  // no row: only the character gap
        {"", {}, 0},
        // A double-byte character is one character: the full-width blank a word space, any
        // other only a gap; the blank's trail byte "@" plays nothing of its own.
        {"　", {}, 7},
        {"ア", {}, 3},
        {"ﾀ　ﾀ", {3, 1, 3, 1}, 9 + 7 + 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::size_t begin = audio.backend.samples.size();
        const double start = machine::now();
        sendMorse(s, platform::sjis(c.text));
        std::vector<float> heard(audio.backend.samples.begin() + begin, audio.backend.samples.end());
        const auto runs = nonZeroRuns(heard);
        ASSERT_EQ(runs.size(), c.tones.size());
        for (std::size_t i = 0; i < runs.size(); ++i) EXPECT_EQ(runs[i].length, samplesOf(c.tones[i], 1) - 2);
        EXPECT_NEAR(machine::now() - start, c.units / platform::clockTicksPerSecond, 1e-3);
    }
}

TEST_F(Sender, UnsetPitchBecomes1000) {
    s.toneFrequency = 0;
    s.sendDotUnit = sendDotUnitsPerClockTick;
    sendMorse(s, "T");
    EXPECT_EQ(s.toneFrequency, 1000);
    ASSERT_EQ(trace.sends.size(), 1u);
    EXPECT_EQ(trace.sends[0].first, 1000);
    // 1000 Hz: a full period is 48 samples; the dash's middle repeats it.
    const auto& samples = audio.backend.samples;
    const auto runs = nonZeroRuns(samples);
    ASSERT_EQ(runs.size(), 1u);
    const std::int64_t mid = runs[0].start + runs[0].length / 2;
    EXPECT_NEAR(samples[mid], samples[mid + 48], 1e-4);
    EXPECT_GT(std::fabs(samples[mid] - samples[mid + 12]) + std::fabs(samples[mid] - samples[mid + 24]), 0.1);
}

TEST_F(Sender, RetunedStopsBeforeTheNextCharacter) {
    s.sendDotUnit = sendDotUnitsPerClockTick;
    // The dial's handler sets the flag while the first character plays.
    platform::onFunctionKey(platform::GameKey::cursorLeft, [this] { s.retuned = true; });
    platform::enableFunctionKey(platform::GameKey::cursorLeft);
    machine::pressExtended(machine::scanLeft);
    sendMorse(s, "EEEE");
    const auto runs = nonZeroRuns(audio.backend.samples);
    EXPECT_EQ(runs.size(), 1u);
}

TEST_F(Sender, BuzzerTimesByCountedLoops) {
    s.soundMode = 1;
    s.sendDotUnit = 100;  // 100 passes of 0.2 ms: a 20 ms unit
    const double start = machine::now();
    sendMorse(s, "E E");
    // E: 1 + 1 + 3 units, blank 7, E again: 17 units.
    EXPECT_NEAR(machine::now() - start, 17 * platform::keySamplingTickSeconds(100), 1e-6);
    const auto runs = nonZeroRuns(audio.backend.samples);
    EXPECT_EQ(runs.size(), 2u);
}

// As on the speaker, every element and gap is as long as its units to the sample: the edges
// of the buzzer's tone lie inside the element.
TEST_F(Sender, BuzzerElementsAndGapsAreExactToTheSample) {
    s.soundMode = 1;
    for (int dotUnit : {100, 45, 250}) {  // whole numbers of samples a unit
        SCOPED_TRACE(dotUnit);
        audio.backend.samples.clear();
        s.sendDotUnit = dotUnit;
        const std::int64_t unit =
            std::llround(platform::keySamplingTickSeconds(dotUnit) * machine::audioRate);
        sendMorse(s, "AT E");
        const auto runs = nonZeroRuns(audio.backend.samples);
        // A: dot, dash; T: dash; E: dot. Gaps: 1, 1 + 3, 1 + 3 + 7.
        const std::int64_t elements[] = {1, 3, 3, 1};
        const std::int64_t gaps[] = {1, 4, 11};
        ASSERT_EQ(runs.size(), 4u);
        for (std::size_t i = 0; i < runs.size(); ++i) {
            // A tone of n samples shows as a run of n - 2 (its edges start and end at zero).
            EXPECT_EQ(runs[i].length, elements[i] * unit - 2)
                << "element " << i << ": " << double(runs[i].length + 2) / unit << " units";
            if (i == 0) continue;
            const std::int64_t gap = runs[i].start - (runs[i - 1].start + runs[i - 1].length);
            EXPECT_EQ(gap, gaps[i - 1] * unit + 2)
                << "gap " << i << ": " << double(gap - 2) / unit << " units";
        }
    }
}

// The meter's needle, told by the screen pixels only it can have set.
class Needle : public Sender {
protected:
    void SetUp() override {
        Sender::SetUp();
        s.screen = &mainScreenDrawing();
        selectPanelSystem();
        restPixels = linePixels(13, 69);
        keyedPixels = linePixels(22, 72);
        betweenPixels = linePixels(21.5, 72);
        platform::drawLine(13, 64, 25, 75, 7, platform::Shape::filledBox);
        platform::drawLine(19, 65, 13, 69, meterNeedleColour);
        platform::captureImage(13, 64, 25, 75, s.meterImage);
        watcher.test = this;
        machine::setInputSource(&watcher);
    }
    void TearDown() override {
        machine::setInputSource(nullptr);
        Sender::TearDown();
    }

    std::set<int> linePixels(double x, double y) {
        platform::clearScreen(0);
        platform::drawLine(19, 65, x, y, 15);
        std::set<int> pixels;
        const std::uint8_t* fb = machine::framebuffer();
        for (int i = 0; i < machine::screenWidth * machine::screenHeight; ++i)
            if (fb[i] == 15) pixels.insert(i);
        platform::clearScreen(0);
        return pixels;
    }

    // Which needle the screen shows: only the pixels that one needle has and the others lack.
    static bool shows(const std::set<int>& needle, const std::set<int>& a, const std::set<int>& b,
                      int colour) {
        const std::uint8_t* fb = machine::framebuffer();
        int own = 0;
        for (int p : needle) {
            if (a.count(p) || b.count(p)) continue;
            ++own;
            if (fb[p] != colour) return false;
        }
        return own > 0;
    }
    std::string needleShown() {
        const int c = meterNeedleColour;
        std::string shown;
        if (shows(restPixels, keyedPixels, betweenPixels, c)) shown += "rest";
        if (shows(keyedPixels, restPixels, betweenPixels, c)) shown += "keyed";
        if (shows(betweenPixels, restPixels, keyedPixels, c)) shown += "between";
        return shown.empty() ? "none" : shown;
    }

    // Notes the needle at every step boundary: the end of each tone and gap.
    struct Watcher : machine::InputSource {
        Needle* test = nullptr;
        std::vector<std::string> seen;
        double nextEventTime() override { return 1e300; }
        void deliverUntil(double) override {}
        void atStepBoundary() override { seen.push_back(test->needleShown()); }
    };

    std::set<int> restPixels, keyedPixels, betweenPixels;
    Watcher watcher;
};

TEST_F(Needle, KeyedDuringTonesBetweenInGapsRestAfter) {
    s.sendDotUnit = sendDotUnitsPerClockTick;
    sendMorse(s, "A");
    std::vector<std::string> ends;
    for (const std::string& w : watcher.seen)
        if (ends.empty() || ends.back() != w) ends.push_back(w);
    EXPECT_EQ(ends, (std::vector<std::string>{"keyed", "between", "keyed", "between"}));
    EXPECT_EQ(needleShown(), "rest");
}

TEST_F(Needle, EmptyTextStillRestoresTheFace) {
    platform::drawLine(19, 65, 13, 69, 7);
    sendMorse(s, "");
    EXPECT_EQ(needleShown(), "rest");
}

// The speed-display calibration on the speaker at 60 characters a minute, started at the
// given second of the day.
double calibratedSpeedTimer(double startSecond) {
    AudioMachine audio(startSecond);
    auto state = std::make_unique<CoreState>();
    state->data = &builtMorseTables();
    state->sendSpeedCpm = 60;
    calibrateSendSpeed(*state);
    EXPECT_EQ(state->sendDotUnit, 1417);  // 85000 / 60
    return state->speedTimer;
}

TEST(Calibration, AcrossMidnightMeasuresAsAtNoon) {
    // The test text takes about 39 seconds at a unit of 1.417 ticks.
    const double atNoon = calibratedSpeedTimer(12 * 3600);
    EXPECT_EQ(atNoon, 1417.0 * (2160 / 39));
    EXPECT_EQ(calibratedSpeedTimer(86400 - 20), atNoon);
}

TEST_F(Sender, CalibrationGuessOnTheBuzzer) {
    s.soundMode = 1;
    s.sendSpeedCpm = 60;
    calibrateSendSpeed(s);
    EXPECT_EQ(s.sendDotUnit, 472);  // 85000 / 180
    EXPECT_GT(s.speedTimer, 0);
}

}  // namespace
