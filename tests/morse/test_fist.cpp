// A station's hand in the rendered sound: its element lengths spread as drawn around its
// speed and weight, and the operator's own decoder still reads every character of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "morse/audio_machine.h"
#include "morse/key_sampling.h"
#include "morse/sender.h"
#include "platform/input.h"
#include "platform/machine/input/key_lines.h"
#include "platform/machine/machine.h"
#include "platform/run.h"
#include "platform/sound.h"
#include "state/core_state.h"
#include "support/morse_tables.h"

namespace {

constexpr double unitTicks = 1.2;  // sendDotUnit 1200
const double unitSamples = unitTicks / platform::clockTicksPerSecond * machine::audioRate;

class Hands : public testing::Test {
protected:
    void SetUp() override {
        s.data = &builtMorseTables();
        s.soundMode = 3;
        s.toneFrequency = 700;
        s.sendDotUnit = 1200;
        platform::randomize(7);
    }

    // The tone runs of a text sent with the fist, in samples; a segment's first and last
    // samples are silent, so a run is two short of its segment.
    std::vector<SoundRun> send(const Fist& fist, const std::string& text) {
        s.conditions.onFrequency.fist = fist;
        audio.backend.samples.clear();
        sendMorse(s, text);
        platform::silence(1);
        return nonZeroRuns(audio.backend.samples);
    }

    AudioMachine audio{12 * 3600};
    std::unique_ptr<CoreState> state = std::make_unique<CoreState>();
    CoreState& s = *state;
};

struct Spread {
    double mean = 0;  // [dot units]
    double relativeSd = 0;
    double shortest = 1e9, longest = 0;
};

Spread spreadOf(const std::vector<double>& units) {
    Spread sp;
    for (double u : units) {
        sp.mean += u;
        sp.shortest = std::min(sp.shortest, u);
        sp.longest = std::max(sp.longest, u);
    }
    sp.mean /= double(units.size());
    double squares = 0;
    for (double u : units) squares += (u - sp.mean) * (u - sp.mean);
    sp.relativeSd = std::sqrt(squares / double(units.size())) / sp.mean;
    return sp;
}

// "E" and "T" only: every run of the text is a dot or a dash in turn.
const std::string dotsAndDashes = [] {
    std::string text;
    for (int i = 0; i < 150; ++i) text += "ET";
    return text;
}();

TEST_F(Hands, ElementLengthsSpreadAsDrawn) {
    const struct {
        Fist fist;
    } cases[] = {
        {{1.0, 3.0, 0.0, 0.03, 0}},
        {{1.05, 3.2, 0.08, 0.05, 0}},
        {{0.92, 2.75, -0.1, 0.07, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fist.spread);
        const auto runs = send(c.fist, dotsAndDashes);
        ASSERT_EQ(runs.size(), dotsAndDashes.size());
        std::vector<double> dots, dashes;
        for (std::size_t i = 0; i < runs.size(); ++i)
            (i % 2 == 0 ? dots : dashes).push_back(double(runs[i].length + 2) / unitSamples);
        const Spread dot = spreadOf(dots), dash = spreadOf(dashes);
        EXPECT_NEAR(dot.mean, (1 + c.fist.weight) * c.fist.speedFactor, 0.02);
        EXPECT_NEAR(dash.mean, (c.fist.dashUnits + c.fist.weight) * c.fist.speedFactor, 0.05);
        // The spread is of each length; the bound at two deviations narrows it a little.
        EXPECT_NEAR(dot.relativeSd, c.fist.spread, 0.3 * c.fist.spread);
        EXPECT_NEAR(dash.relativeSd, c.fist.spread, 0.3 * c.fist.spread);
        EXPECT_LT(dot.longest, 2 * dot.mean);
        EXPECT_GT(dash.shortest, 2 * dot.mean);
    }
}

TEST_F(Hands, ABugSendsSomeDashesLong) {
    const Fist bug{1.0, 3.0, 0.0, 0.03, 4.5};
    const auto runs = send(bug, dotsAndDashes);
    ASSERT_EQ(runs.size(), dotsAndDashes.size());
    int long_ = 0;
    for (std::size_t i = 1; i < runs.size(); i += 2)
        if (double(runs[i].length + 2) / unitSamples > 3.9) ++long_;
    // One dash in five, of 150.
    EXPECT_GT(long_, 15);
    EXPECT_LT(long_, 50);
}

// The rendered runs keyed on the port, tick by tick: the operator's decoder hears them.
class PortKeying {
public:
    explicit PortKeying(const std::vector<SoundRun>& runs) : runs_(runs) {}
    bool down(double t) {
        const auto sample = static_cast<std::int64_t>(t * machine::audioRate) - start_;
        while (next_ < runs_.size() && runs_[next_].start + runs_[next_].length <= sample) ++next_;
        return next_ < runs_.size() && runs_[next_].start <= sample;
    }
    void startAt(std::int64_t sample) {
        start_ = sample - runs_.front().start;
        next_ = 0;
    }

private:
    std::vector<SoundRun> runs_;
    std::int64_t start_ = 0;
    std::size_t next_ = 0;
};

TEST_F(Hands, EveryHandOfTheConditionsDecodes) {
    const std::string text = "CQ CQ DE DL1ABC DL1ABC PSE K";
    const Fist hands[] = {
        {1.03, 3.1, 0.04, 0.03, 0},
        {0.94, 2.8, 0.08, 0.05, 0},
        {1.1, 3.25, -0.1, 0.07, 0},
        {0.9, 2.75, 0.1, 0.07, 4.8},
    };
    for (const Fist& hand : hands) {
        SCOPED_TRACE(hand.speedFactor);
        PortKeying keying(send(hand, text));
        keying.startAt(std::llround(machine::now() * machine::audioRate) + machine::audioRate / 10);
        const int idle = platform::readKeyPort();
        machine::setPortReader(
            [&keying, idle] { return keying.down(machine::now()) ? idle & ~machine::printerKeyLine : idle; });
        s.keyIdleStatus = idle;
        s.loopCalibration = shippedLoopCalibration;
        // A listener who knows the station's dot; 8 dots of silence make a word space.
        s.keyDotTicks = static_cast<int>((1 + hand.weight) * hand.speedFactor * unitTicks /
                                         platform::clockTicksPerSecond /
                                         (platform::keySamplingTickSeconds(shippedLoopCalibration)));
        s.wordGapFactor = 8;
        s.operatorText.clear();
        readOperatorOver(s);
        machine::setPortReader(nullptr);
        EXPECT_EQ(s.operatorText, text + " ");
    }
}

}  // namespace
