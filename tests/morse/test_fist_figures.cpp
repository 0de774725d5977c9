// The sending figures of overs whose timing is known: the keying the scripted sessions use,
// at set speeds, word gaps, jitter, weight and dash lengths, measured back.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/keying.h"
#include "morse/fist_figures.h"
#include "platform/input.h"
#include "support/morse_patterns.h"

namespace {

// The keyed text as the decoder would have parted it: dashes from 2 dots, letters from 2
// dots, words from `wordGapFactor` dots, as the classic decoder does.
OverRecord keyed(const std::string& text, const app::KeyingStyle& style, double wordGapFactor) {
    std::string error;
    const auto codes = app::morseCodes(text, error);
    EXPECT_TRUE(codes) << error;
    OverRecord over;
    for (const app::KeySegment& segment : app::keyingSchedule(*codes, style))
        (segment.down ? over.pressMs : over.gapMs).push_back(1000 * segment.seconds);
    // The schedule starts with the first element; the gap after the last one is no gap.
    if (over.gapMs.size() == over.pressMs.size()) over.gapMs.pop_back();
    const double dotMs = 1000 * platform::dotSeconds(style.wpm);
    over.dotDashMs = 2 * dotMs;
    over.letterGapMs = 2 * dotMs;
    over.wordGapMs = wordGapFactor * dotMs;
    return over;
}

constexpr const char* contact = "JA1ZZZ DE JH1XYZ UR RST 599 5NN BT NAME IS TARO TARO QTH TOKYO HW? K";

TEST(FistFigures, KnownKeyingIsMeasuredBack) {
    const struct {
        double wpm, wordGap, jitter, weight, dashDots;
        double wpmTolerance, ratioTolerance, gapTolerance;
    } cases[] = {
        {18, 7, 0, 50, 3, 0.1, 0.01, 0.01},   {12, 12, 0, 50, 3, 0.1, 0.01, 0.01},
        {25, 10, 10, 50, 3, 1.0, 0.15, 0.25}, {18, 12, 20, 50, 3, 1.5, 0.3, 0.4},
        {18, 12, 0, 65, 3, 0.1, 0.01, 0.01},  {20, 10, 0, 50, 3.6, 0.1, 0.01, 0.01},
        {35, 7, 0, 40, 3, 0.2, 0.01, 0.01},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.wpm << " WPM, word gap " << c.wordGap << ", jitter " << c.jitter
                                        << ", weight " << c.weight << ", dashes " << c.dashDots);
        app::KeyingStyle style{c.wpm, c.wordGap, c.jitter, 7, c.weight, c.dashDots};
        // Words part where a standard space is sure to reach and no letter gap does.
        const FistFigures f = fistFigures(keyed(contact, style, c.wordGap <= 7 ? 5 : 6), readEnglish);
        EXPECT_NEAR(f.wpm, c.wpm, c.wpmTolerance);
        // The weight moves time from the gaps to the elements: a dash keeps its 2 extra dots.
        const double heavier = c.weight / 50 - 1;
        EXPECT_NEAR(f.dashDotRatio, (c.dashDots + heavier) / (1 + heavier), c.ratioTolerance);
        EXPECT_NEAR(f.weightPercent, c.weight, c.jitter > 0 ? 4 : 0.1);
        EXPECT_NEAR(f.letterGapDots, 3 - heavier, c.gapTolerance);
        EXPECT_NEAR(f.wordGapDots, c.wordGap - heavier, c.gapTolerance * 2);
        if (c.jitter == 0) {
            EXPECT_LT(f.dots.spreadPercent, 0.01);
            EXPECT_LT(f.letterGaps.spreadPercent, 0.01);
        } else {
            // Uniform in +-J % has a standard deviation of J / sqrt(3).
            EXPECT_NEAR(f.dots.spreadPercent, c.jitter / std::sqrt(3), c.jitter / 3);
            EXPECT_NEAR(f.dashes.spreadPercent, c.jitter / std::sqrt(3), c.jitter / 3);
        }
        EXPECT_EQ(f.charactersRead, 52);
        EXPECT_EQ(f.unread, (std::vector<std::string>{"..--.."}));  // "?" is not in the table
    }
}

// What the decoder showed as "-" is unread, though the codes as measured read in the tables.
TEST(FistFigures, TheDecodersOwnTextTellsWhatWentUnread) {
    OverRecord over = keyed("73 TU E E", {18, 7}, 5);
    over.decodedText = "7- TU E E ";
    FistFigures f = fistFigures(over, readEnglish);
    EXPECT_EQ(f.unread, (std::vector<std::string>{"...--"}));
    EXPECT_EQ(f.charactersRead, 5);
    EXPECT_EQ(f.charactersUnread, 1);
    // Run together (7 and 3 read as one): the decoder's counts, no code to name.
    over.decodedText = "- TU E E ";
    f = fistFigures(over, readEnglish);
    EXPECT_TRUE(f.unread.empty());
    EXPECT_EQ(f.charactersRead, 4);
    EXPECT_EQ(f.charactersUnread, 1);
}

TEST(FistFigures, CharactersPerMinuteCountTheWholeOver) {
    // PARIS and its word gap are 50 dot lengths: at 20 WPM, 5 characters in 3 s.
    app::KeyingStyle style{20, 7};
    const FistFigures f = fistFigures(keyed("PARIS PARIS PARIS", style, 5), readEnglish);
    // 15 characters in 3 words less the gap after the last.
    EXPECT_NEAR(f.cpm, 15 * 60000.0 / (150 - 7) / 60, 0.01);
    EXPECT_NEAR(f.wpm, 20, 0.01);
}

TEST(FistFigures, FiguresWithoutTheirKindAreLeftOut) {
    const struct {
        const char* text;
        bool ratio, weight, letterGaps, wordGaps;
        double wpm;
    } cases[] = {
        {"E", false, false, false, false, 20}, {"T", false, false, false, false, 20},
        {"TT", false, false, true, false, 20}, {"ET", true, false, true, false, 20},
        {"I", false, true, false, false, 20},  {"E E", false, false, false, true, 20},
        {"A N", true, true, false, true, 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const FistFigures f = fistFigures(keyed(c.text, {20, 7}, 5), readEnglish);
        EXPECT_EQ(f.dashDotRatio > 0, c.ratio);
        EXPECT_EQ(f.weightPercent > 0, c.weight);
        EXPECT_EQ(f.letterGapDots > 0, c.letterGaps);
        EXPECT_EQ(f.wordGapDots > 0, c.wordGaps);
        EXPECT_NEAR(f.wpm, c.wpm, 0.01);
    }
    const FistFigures none = fistFigures(OverRecord{}, readEnglish);
    EXPECT_EQ(none.wpm, 0);
    EXPECT_EQ(none.cpm, 0);
}

TEST(FistFigures, TicksBecomePressesAndTheGapsBetweenThem) {
    const struct {
        bool firstDown;
        std::vector<int> ticks;
        std::vector<double> presses, gaps;
    } cases[] = {
        {true, {60, 60, 180, 500}, {60, 180}, {60}},  // key down at the start, silence at the end
        {false, {30, 60, 60, 180}, {60, 180}, {60}},  // F3: silence first, ended on a press
        {false, {400}, {}, {}},                       // nothing keyed
        {true, {70}, {70}, {}},
    };
    for (const auto& c : cases) {
        KeyRuns runs;
        for (std::size_t i = 0; i < c.ticks.size(); ++i)
            for (int t = 0; t < c.ticks[i]; ++t) noteKeyTick(runs, (i % 2 == 0) == c.firstDown);
        EXPECT_EQ(runs.ticks, c.ticks);
        const OverRecord over = overRecordOfRuns(runs, 1);
        EXPECT_EQ(over.pressMs, c.presses);
        EXPECT_EQ(over.gapMs, c.gaps);
    }
    // Ticks of 0.8 ms.
    KeyRuns runs{{50, 50, 150}, true};
    EXPECT_EQ(overRecordOfRuns(runs, 0.8).pressMs, (std::vector<double>{40, 120}));
}

TEST(FistFigures, HistogramsCountEveryLengthAndRoundTheirRange) {
    EXPECT_EQ(histogramOf({0, 9.9, 10, 55, 99.9, 100, 250}, 100, 10),
              (std::vector<int>{2, 1, 0, 0, 0, 1, 0, 0, 0, 3}));
    EXPECT_EQ(histogramOf({}, 100, 4), (std::vector<int>{0, 0, 0, 0}));
    const struct {
        double ms, rounded;
    } cases[] = {{0, 1},     {0.3, 0.5}, {1, 1},      {1.2, 2},    {198, 200},
                 {200, 200}, {201, 500}, {780, 1000}, {1001, 2000}};
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(roundedUp(c.ms), c.rounded) << c.ms;
}

}  // namespace
