// The scripted operator's hand: codes of the text and the timing of the key.
#include <gtest/gtest.h>

#include <cmath>

#include "app/keying.h"
#include "platform/input.h"

namespace {

using app::KeySegment;

// A text without a code is reported here and gives an empty schedule, so a caller that asserts the
// size stops before indexing past the end.
std::vector<KeySegment> schedule(const std::string& text, app::KeyingStyle style = {}) {
    std::string error;
    const auto codes = app::morseCodes(text, error);
    EXPECT_TRUE(codes) << error;
    return codes ? app::keyingSchedule(*codes, style) : std::vector<KeySegment>{};
}

double total(const std::vector<KeySegment>& segments) {
    double t = 0;
    for (const auto& s : segments) t += s.seconds;
    return t;
}

TEST(Keying, CodesOfLettersSignsAndKatakana) {
    struct Case {
        std::string text;
        std::vector<std::string> codes;
    };
    // A blank gives an empty code, so DE JA1 has six entries with the third empty. Letters in
    // angle brackets run together without a letter gap: AR joins .- and .-. into .-.-. as one
    // code. Brackets also take bare dots and dashes, and a kana's voicing mark is a code of its
    // own.
    const std::vector<Case> cases = {
        {"cq", {"-.-.", "--.-"}},
        {"5NN", {".....", "-.", "-."}},
        {"DE JA1", {"-..", ".", "", ".---", ".-", ".----"}},
        {"<AR><KN><SK>", {".-.-.", "-.--.", "...-.-"}},
        {"<HH><HO><RA>", {"........", "-..---", "...-."}},
        {"?/", {"..--..", "-..-."}},
        {"ｱｲｳ", {"--.--", ".-", "..-"}},
        {"ﾊﾞﾟｰ", {"-...", "..", "..--.", ".--.-"}},
        {"ﾖﾛｼｸ", {"--", ".-.-", "--.-.", "...-"}},
        {"<.......>E<-.-.>", {".......", ".", "-.-."}},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto codes = app::morseCodes(c.text, error);
        ASSERT_TRUE(codes) << c.text << ": " << error;
        EXPECT_EQ(*codes, c.codes) << c.text;
    }
}

TEST(Keying, UnknownCharactersAreRefused) {
    // An unclosed bracket, an empty one and one mixing elements with a letter are refused like a
    // character without a code, and each refusal must also fill in the error text.
    for (const std::string text : {"#", "<XX>", "<AR", "あ", "\t", "<>", "<.-x>"}) {
        std::string error;
        EXPECT_FALSE(app::morseCodes(text, error)) << text;
        EXPECT_FALSE(error.empty());
    }
}

// Gaps replace one another and do not add up: after A comes one gap of 7 dots, not 3 and then 7.
TEST(Keying, ElementsAndGapsHaveTheirExactLengths) {
    const double dot = platform::dotSeconds(20);
    const auto s = schedule("EA T");
    // E, letter gap, A (dot, gap, dash), word gap, T
    const std::vector<std::pair<double, bool>> expected = {{1, true}, {3, false}, {1, true}, {1, false},
                                                           {3, true}, {7, false}, {3, true}};
    ASSERT_EQ(s.size(), expected.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        EXPECT_DOUBLE_EQ(s[i].seconds, expected[i].first * dot) << i;
        EXPECT_EQ(s[i].down, expected[i].second) << i;
    }
}

// The letters of PARIS last 11, 5, 7, 3 and 5 dots, 31 together; four letter gaps of 3 make 43,
// and the word gap of 7 makes 50.
TEST(Keying, ParisWithItsWordGapIsFiftyDots) {
    for (double wpm : {5.0, 12.0, 20.0, 35.0}) {
        app::KeyingStyle style;
        style.wpm = wpm;
        EXPECT_NEAR(total(schedule("PARIS ", style)), 50 * platform::dotSeconds(wpm), 1e-12) << wpm;
        // Without the trailing blank it ends after the last element.
        EXPECT_NEAR(total(schedule("PARIS", style)), 43 * platform::dotSeconds(wpm), 1e-12) << wpm;
    }
}

TEST(Keying, WordGapCanBeWidened) {
    app::KeyingStyle style;
    style.wordGapDots = 12;
    const auto s = schedule("E E", style);
    ASSERT_EQ(s.size(), 3u);
    EXPECT_DOUBLE_EQ(s[1].seconds, 12 * platform::dotSeconds(20));
    EXPECT_FALSE(s[1].down);
    // A leading blank is a word gap before the first element.
    const auto lead = schedule(" E");
    ASSERT_EQ(lead.size(), 2u);
    EXPECT_FALSE(lead[0].down);
    EXPECT_DOUBLE_EQ(lead[0].seconds, 7 * platform::dotSeconds(20));
}

// A heavier hand moves time from every gap to the element before it; a dash has its own length.
TEST(Keying, WeightAndDashLengthShapeTheElements) {
    // Weight 60 is 10 over an even 50 and lengthens a dot by 0.2 to 1.2. The same 0.2 comes off
    // the gap after it, so 7 becomes 6.8 and 1 becomes 0.8. The dash of 3.5 ends at 3.7 although
    // no gap follows it.
    app::KeyingStyle style;
    style.weightPercent = 60;
    style.dashDots = 3.5;
    const double dot = platform::dotSeconds(20);
    const auto s = schedule("E A", style);
    const std::vector<double> expected = {1.2, 6.8, 1.2, 0.8, 3.7};
    ASSERT_EQ(s.size(), expected.size());
    for (std::size_t i = 0; i < s.size(); ++i) EXPECT_NEAR(s[i].seconds, expected[i] * dot, 1e-12) << i;
}

// Human hands of the scripted sessions: long letter gaps, contact bounce, a QRS in mid-over.
TEST(Keying, LetterGapsBounceAndHalfSpeedShapeTheKeying) {
    // At 20 WPM a dot is 60 ms, so a bounced T is 2 ms down, 1 ms up and 177 ms down. At 400 WPM a
    // dot is 3 ms, which the make and the break would use up, so it stays whole. Half speed
    // doubles the third word and the gap after it, not the gap before it.
    const struct {
        const char* what;
        const char* text;
        app::KeyingStyle style;
        std::vector<double> expected;  // [dots] down, up, down ... from a press
    } cases[] = {
        {"letter gaps of 4.5", "EE E", {.letterGapDots = 4.5}, {1, 4.5, 1, 7, 1}},
        {"a 1 ms break 2 ms after each make",
         "TE",
         {.bounceMs = 1},
         {2 / 60.0, 1 / 60.0, 3 - 3 / 60.0, 3, 2 / 60.0, 1 / 60.0, 1 - 3 / 60.0}},
        {"a dot too short to hold a bounce", "E", {.wpm = 400, .bounceMs = 1}, {1}},
        {"half speed from the third word", "E E E E", {.halfSpeedFromWord = 3}, {1, 7, 1, 7, 2, 14, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto s = schedule(c.text, c.style);
        ASSERT_EQ(s.size(), c.expected.size());
        const double unit = platform::dotSeconds(c.style.wpm);
        for (std::size_t i = 0; i < s.size(); ++i) {
            EXPECT_NEAR(s[i].seconds, c.expected[i] * unit, 1e-12) << i;
            EXPECT_EQ(s[i].down, i % 2 == 0) << i;
        }
    }
}

TEST(Keying, JitterStaysInItsBoundsAndFollowsTheSeed) {
    app::KeyingStyle plain;
    app::KeyingStyle shaky;
    shaky.jitterPercent = 20;
    shaky.seed = 7;
    const std::string text = "CQ CQ DE JA1ABC JA1ABC <AR>";
    const auto exact = schedule(text, plain);
    const auto varied = schedule(text, shaky);
    // Jitter may change lengths but not the number of segments, or the two schedules could not be
    // compared index by index.
    ASSERT_EQ(exact.size(), varied.size());
    bool anyChanged = false;
    double largest = 0;
    for (std::size_t i = 0; i < exact.size(); ++i) {
        const double ratio = varied[i].seconds / exact[i].seconds;
        EXPECT_GE(ratio, 0.8 - 1e-12);
        EXPECT_LE(ratio, 1.2 + 1e-12);
        EXPECT_EQ(varied[i].down, exact[i].down);
        anyChanged = anyChanged || std::abs(ratio - 1) > 1e-9;
        largest = std::max(largest, std::abs(ratio - 1));
    }
    EXPECT_TRUE(anyChanged);
    EXPECT_GT(largest, 0.1);  // the spread is used, not just a sliver of it
    // The same seed must repeat the hand exactly, so the times are compared without tolerance;
    // another seed must differ in the first segment already.
    const auto again = schedule(text, shaky);
    for (std::size_t i = 0; i < varied.size(); ++i) EXPECT_EQ(again[i].seconds, varied[i].seconds);
    shaky.seed = 8;
    EXPECT_NE(schedule(text, shaky)[0].seconds, varied[0].seconds);
}

}  // namespace
