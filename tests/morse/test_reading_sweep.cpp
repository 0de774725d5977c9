// The key reader swept over speed and spread: one over keyed by hands of set element and gap
// spreads at speeds from 5 to 40 WPM, each with a few seeds, read from the key line on the
// virtual machine, and the characters the reading got wrong against a bound per row.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/keying.h"
#include "human_hands.h"
#include "morse/key_sampling.h"
#include "platform/input.h"
#include "platform/machine/input/key_lines.h"
#include "platform/machine/machine.h"
#include "platform/run.h"
#include "state/core_state.h"
#include "support/morse_tables.h"
#include "support/test_machine.h"

namespace {

constexpr int portKeyDown = machine::idleKeyLines & ~machine::printerKeyLine;
constexpr int portKeyUp = machine::idleKeyLines;

// Plain copy of a contact with digits, a portable call and a question, and no sign that
// would end the over before its last word.
const std::string copy =
    "CQ DE JA1ZZZ UR RST 599 5NN NAME HIRO QTH TOKYO RIG FT710 ANT 3EL 73 DE 7K1ABC/1 0123456789 ?";
const std::string read = copy + " ";

const std::uint64_t seeds[] = {1, 2, 3};
const double speeds[] = {5, 8, 13, 20, 28, 40};

// The dot length of the shipped record, 20 WPM.
constexpr int shippedDotTicks = 75;

int dotTicks(double wpm) {
    return static_cast<int>(
        std::lround(platform::dotSeconds(wpm) / platform::keySamplingTickSeconds(shippedLoopCalibration)));
}

// A hand that keeps the textbook lengths but for its spreads: each element and each gap
// drawn around its length by up to the percentage given.
hands::Operator handOfSpread(int elementPercent, int gapPercent, double wordGapDots) {
    hands::Operator o;
    o.elementSpread = elementPercent / 100.0;
    o.gapSpread = gapPercent / 100.0;
    o.wordGap = wordGapDots;
    return o;
}

enum class Reader { classic, adaptive };

class ReadingSweep : public testing::Test {
protected:
    // The over keyed by `keying` on the key line, read by `reader` with the operator's dot
    // length at `startDotTicks`.
    std::string readOver(Reader reader, const std::vector<app::KeySegment>& keying, int startDotTicks) {
        std::unique_ptr<CoreState> state = std::make_unique<CoreState>();
        CoreState& s = *state;
        s.data = &builtMorseTables();
        s.loopCalibration = shippedLoopCalibration;
        s.keyIdleStatus = platform::readKeyPort();
        s.keyDotTicks = startDotTicks;
        if (reader == Reader::adaptive) {
            s.classicDecoder = false;
            s.wordGapFactor = defaultWordGapFactor(s);
        }
        std::vector<double> edges;  // the key goes down at the even ones, up at the odd ones
        double at = machine::now() + 0.05;
        for (const app::KeySegment& segment : keying) {
            const bool down = edges.size() % 2 == 1;
            if (segment.down != down) edges.push_back(at);
            at += segment.seconds;
        }
        if (edges.size() % 2 == 1) edges.push_back(at);
        std::size_t next = 0;
        machine::setPortReader([&] {
            while (next < edges.size() && edges[next] <= machine::now()) ++next;
            return next % 2 == 1 ? portKeyDown : portKeyUp;
        });
        readOperatorOver(s);
        machine::setPortReader(nullptr);
        return s.operatorText;
    }

    // Character error rate in % of the hand's over at `wpm` over the seeds.
    double errorRate(Reader reader, const hands::Operator& hand, double wpm, int startDotTicks) {
        std::size_t errors = 0;
        for (std::uint64_t seed : seeds) {
            hands::Draw draw{seed};
            errors += hands::editDistance(read, readOver(reader, hands::keyOver(hand, copy, wpm, draw),
                                                         startDotTicks));
        }
        return 100.0 * static_cast<double>(errors) / static_cast<double>(read.size() * std::size(seeds));
    }

    TestMachine machine_;
};

// The hand's own rule, from the hand's dot length: each row's spreads at every speed, the
// error rate of its seeds no higher than the row's bound. The bounds stand a point or so above
// today's figures: a reading that gets clearly worse fails, a small change of tuning does not.
TEST_F(ReadingSweep, TheHandsOwnRuleStaysWithinEachRowsBound) {
    const struct {
        int element, gap;  // [%]
        double wordGap;
        double boundPercent;
    } rows[] = {
        {0, 0, 7, 0},     {10, 10, 7, 0.5}, {20, 20, 7, 1},  {30, 10, 7, 1}, {10, 30, 7, 1.5},
        {30, 30, 7, 1.5}, {40, 40, 7, 3},   {50, 50, 7, 6},  {10, 10, 5, 3}, {30, 30, 5, 3},
        {0, 0, 12, 0},    {30, 30, 12, 1},  {50, 50, 12, 6},
    };
    for (const auto& row : rows)
        for (double wpm : speeds) {
            SCOPED_TRACE(testing::Message()
                         << "element spread " << row.element << " %, gap spread " << row.gap << " %"
                         << ", word gap " << row.wordGap << " dots, " << wpm << " WPM");
            const hands::Operator hand = handOfSpread(row.element, row.gap, row.wordGap);
            EXPECT_LE(errorRate(Reader::adaptive, hand, wpm, dotTicks(wpm)), row.boundPercent);
        }
}

// The same rule started from the shipped record's dot length reads every speed as well as
// from the hand's own.
TEST_F(ReadingSweep, TheHandsOwnRuleReadsEverySpeedFromTheShippedDotLength) {
    const struct {
        int element, gap;  // [%]
        double boundPercent;
    } rows[] = {{0, 0, 0}, {20, 20, 1}, {40, 40, 3}};
    for (const auto& row : rows)
        for (double wpm : speeds) {
            SCOPED_TRACE(testing::Message()
                         << "element spread " << row.element << " %, gap spread " << row.gap << " %"
                         << ", " << wpm << " WPM");
            const hands::Operator hand = handOfSpread(row.element, row.gap, 7);
            EXPECT_LE(errorRate(Reader::adaptive, hand, wpm, shippedDotTicks), row.boundPercent);
        }
}

// The classic rule stays as it always was: textbook and slightly spread keying with the
// game's long word gap read exactly at every speed, and a word gap of 7 dots is no word gap
// to it, so the words run together.
TEST_F(ReadingSweep, TheClassicRuleReadsAsItAlwaysHas) {
    std::string runTogether;
    for (char c : copy)
        if (c != ' ') runTogether += c;
    for (double wpm : speeds) {
        SCOPED_TRACE(testing::Message() << wpm << " WPM");
        EXPECT_EQ(errorRate(Reader::classic, handOfSpread(0, 0, 12), wpm, dotTicks(wpm)), 0);
        EXPECT_EQ(errorRate(Reader::classic, handOfSpread(10, 10, 12), wpm, dotTicks(wpm)), 0);
        hands::Draw draw{1};
        EXPECT_EQ(readOver(Reader::classic, hands::keyOver(handOfSpread(0, 0, 7), copy, wpm, draw),
                           dotTicks(wpm)),
                  runTogether + " ");
    }
}

}  // namespace
