// The band conditions' draws: noise by band, season and hour, a station's signal from its
// path and the open hours, and a generator of their own that leaves the game's draws alone.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "band/band_fixture.h"
#include "band/conditions.h"
#include "band/neighbour.h"
#include "band/propagation.h"
#include "band/radio_paths.h"
#include "morse/audio_machine.h"
#include "morse/sender.h"
#include "platform/machine/machine.h"
#include "platform/run.h"
#include "platform/sound.h"
#include "state/country_list.h"
#include "support/morse_tables.h"

namespace {

using namespace band_test;

// Checks the draws behind the band conditions, first as numbers and then as rendered sound. The
// fixture gives a January in which all paths are open, and most tests seed with
// platform::randomize, which restarts both the game's random numbers and the separate ones of the
// conditions, before drawing stations through newDxCall or drawStationSignal. Chance is tested by
// averaging many draws against wide limits, so a change in the number or order of draws shifts the
// measured values. The sound tests send Morse into an AudioMachine and measure the stretches of
// non-zero samples.
class Conditions : public BandTest {
protected:
    // Order matters: each file is written before its loader runs, and startMonth is set to 1
    // before the propagation table is loaded, to go with condex.jan. The country table counts from
    // 1 up to and including countryCount. Blanking the difficulties keeps the B and AA of
    // smallList out of the draws.
    void SetUp() override {
        machine.writeFile("country.dat", countryFile(smallList()));
        loadCountryList(data);
        s.startMonth = 1;
        machine.writeFile("condex/condex.jan", condexFile([](int, int, int) { return "1"; }));
        loadPropagationTable(s, data);
        for (int i = 1; i <= data.countryCount; ++i) data.countries[i].countryDifficulty = "";
    }

    // The calls of `count` draws and the game's next random number, at a level.
    std::vector<std::string> drawsAt(BandConditions level, int count) {
        // The level is set and the seed given before startBandConditions, so whatever starting
        // draws is part of the repeatable sequence.
        s.bandSettings = {level, 0};
        platform::randomize(42);
        startBandConditions(s);
        std::vector<std::string> calls;
        // Calls 3, 6, 9 and so on are drawn as second stations, so both kinds of draw are covered.
        for (int i = 0; i < count; ++i)
            calls.push_back(newDxCall(s, i % 3 == 2 ? StationDraw::secondStation : StationDraw::onFrequency));
        // The extra number shows where the game's generator stands after the last draw. One draw
        // too many would change it even if all the calls came out alike.
        calls.push_back(std::to_string(platform::random()));
        return calls;
    }
};

// Each level reseeds with 42 inside drawsAt, so the lists can differ only if the conditions take
// numbers from the game's generator or alter its choices.
TEST_F(Conditions, TheGameDrawsTheSameStationsAtEveryLevel) {
    const auto off = drawsAt(BandConditions::off, 30);
    for (BandConditions level : {BandConditions::gentle, BandConditions::real, BandConditions::tough})
        EXPECT_EQ(drawsAt(level, 30), off) << static_cast<int>(level);
}

TEST_F(Conditions, OffDrawsNothingOfItsOwn) {
    platform::randomize(42);
    const double first = platform::conditionsRandom();
    // drawsAt seeds with 42 again: after 30 stations the conditions' generator is untouched.
    drawsAt(BandConditions::off, 30);
    // Equal to the first number after the seed, so nothing was taken from the conditions'
    // generator in between.
    EXPECT_EQ(platform::conditionsRandom(), first);
    EXPECT_EQ(s.conditions.onFrequency.snrDb, 0);
    EXPECT_EQ(s.conditions.noise.floorRms, 0);
}

TEST_F(Conditions, LowBandsAtNightAndInSummerAreNoisier) {
    const struct {
        int band, month, hour;
        double noise, crashes;
    } quietToNoisy[] = {
        {1, 1, 12, 0.7, 0.24},  // 28 MHz, January noon
        {3, 4, 12, 1.0, 1.0},   // 14 MHz, April noon
        {3, 4, 22, 1.1, 1.5},   // the same at night
        {4, 7, 12, 1.56, 3.0},  // 7 MHz, July noon
        {5, 7, 23, 2.0, 6.0},   // 3.5 MHz, July night (the floor's ceiling)
    };
    for (const auto& c : quietToNoisy) {
        // Packs the case into one number for the failure message: band 3, month 4, hour 22 reads
        // 30422.
        SCOPED_TRACE(c.band * 10000 + c.month * 100 + c.hour);
        EXPECT_NEAR(noiseFactor(c.band, c.month, c.hour), c.noise, 1e-9);
        EXPECT_NEAR(crashFactor(c.band, c.month, c.hour), c.crashes, 1e-9);
    }
    EXPECT_EQ(receiverNoiseFor(BandConditions::off, 5, 7, 23, 1).floorRms, 0);
    // April noon on band 3 has a noise factor and a crash factor of 1.0 in the table above, so the
    // level's own figures show here unscaled.
    const auto real = receiverNoiseFor(BandConditions::real, 3, 4, 12, 1);
    // The floor is measured against a station of strength 1: with a top of 20 dB, for example, it
    // would be 0.1, and 20 * log10(0.1) = -20.
    EXPECT_NEAR(20 * std::log10(real.floorRms), -conditionsLevel(BandConditions::real).snrTopDb, 1e-9);
    EXPECT_GT(real.crashRms, 5 * real.floorRms);
}

struct Average {
    double snrDb = 0, scatteredShare = 0, flutterDepth = 0;
};

// Checks the limits on each of the 400 draws and returns the means, which the caller compares
// between paths and levels. It does not seed, so the caller must do that first for a repeatable
// result.
Average averageOf(BandConditions level, const RadioPath& path, double margin) {
    Average a;
    const int n = 400;
    for (int i = 0; i < n; ++i) {
        const StationSignal s = drawStationSignal(level, path, margin, 1, 0, platform::conditionsRandom);
        const ConditionsLevel& l = conditionsLevel(level);
        EXPECT_GE(s.snrDb, l.snrBottomDb);
        EXPECT_LE(s.snrDb, l.snrTopDb);
        EXPECT_LE(s.path.gain, 1);
        EXPECT_TRUE(s.path.station);
        EXPECT_GE(s.path.fadeHz, 0.05);
        EXPECT_LE(s.path.fadeHz, 0.5);
        // The flutter rate is held to a range just for polar paths; elsewhere the test looks at
        // the depth alone.
        if (path.polar) {
            EXPECT_GE(s.path.flutterHz, 10);
            EXPECT_LE(s.path.flutterHz, 50);
        }
        EXPECT_NEAR(s.fist.speedFactor, 1, l.fistSpeedSpread);
        EXPECT_GE(s.fist.spread, l.elementSpreadLow);
        EXPECT_LE(s.fist.spread, l.elementSpreadHigh);
        EXPECT_GE(s.fist.gapSpread, l.gapSpreadLow);
        EXPECT_LE(s.fist.gapSpread, l.gapSpreadHigh);
        a.snrDb += s.snrDb / n;
        // riceK is the ratio of steady to scattered power, so 1 / (1 + K) is the scattered part of
        // the whole: K = 3 gives 0.25, and K = 0 gives 1, which is Rayleigh fading.
        a.scatteredShare += 1 / (1 + s.path.riceK) / n;
        a.flutterDepth += s.path.flutterDepth / n;
    }
    return a;
}

TEST_F(Conditions, AnOpenShortPathIsLoudAndALongPathFadesDeeper) {
    // Seeded once for the whole test: each average goes on from where the one before stopped, so
    // reordering these calls changes the numbers compared.
    platform::randomize(7);
    for (BandConditions level : {BandConditions::gentle, BandConditions::real, BandConditions::tough}) {
        SCOPED_TRACE(static_cast<int>(level));
        const Average near = averageOf(level, radioPathTo(2), 1);
        // The far path also gets a margin of 2/7, as if two of the seven hours around now were
        // open, so distance and a poor hour both lower it.
        const Average far = averageOf(level, radioPathTo(18), 2 / 7.0);
        const Average polar = averageOf(level, radioPathTo(8), 1);
        EXPECT_GT(near.snrDb, far.snrDb + 3);
        // At the tough level the share is already 1 on the near path, so the far one cannot exceed
        // it and the comparison below would fail.
        if (level == BandConditions::tough)
            EXPECT_NEAR(far.scatteredShare, 1, 1e-9);  // Rayleigh on every path
        else
            EXPECT_GT(far.scatteredShare, near.scatteredShare + 0.1);
        EXPECT_EQ(near.flutterDepth, 0);
        EXPECT_GT(polar.flutterDepth, 0.1);
    }
    // Deeper fading the tougher the band.
    EXPECT_LT(averageOf(BandConditions::gentle, radioPathTo(8), 1).scatteredShare,
              averageOf(BandConditions::real, radioPathTo(8), 1).scatteredShare);
    EXPECT_LT(averageOf(BandConditions::real, radioPathTo(8), 1).scatteredShare,
              averageOf(BandConditions::tough, radioPathTo(8), 1).scatteredShare);
}

TEST_F(Conditions, StationsAreHeardSpreadAroundTheListeningPitchAndHalfTheNeighboursOverThem) {
    s.bandSettings = {BandConditions::real, 0};
    platform::randomize(5);
    startBandConditions(s);
    std::vector<double> onFrequency;
    double sum = 0, squares = 0;
    int louderNeighbours = 0;
    for (int retune = 0; retune < 300; ++retune) {
        // Counted before the test for an empty call, since the rate below is taken over all 300
        // retunes, with or without a station.
        drawNeighbour(s);
        // A neighbour comes after one retune in three at this level, half of them louder.
        if (s.conditions.neighbourOverStationDb > 0) ++louderNeighbours;
        EXPECT_LE(s.conditions.neighbourOverStationDb, 15);
        // An empty call means that no station was drawn, so there is no pitch to measure.
        if (newDxCall(s).empty()) continue;
        const double offset = s.conditions.onFrequency.path.pitchOffsetHz;
        // The station on the frequency is where the retune left it; a caller anywhere near.
        EXPECT_EQ(offset, s.conditions.frequencyPitchOffsetHz);
        EXPECT_LE(std::abs(offset), pitchSpreadHz);
        onFrequency.push_back(offset);
        sum += offset;
        squares += offset * offset;
        // Drawn after the first station's offset has been saved, and it must get a pitch of its
        // own, not a copy of the first.
        newDxCall(s, StationDraw::secondStation);
        EXPECT_LE(std::abs(s.conditions.secondStation.path.pitchOffsetHz), pitchSpreadHz);
        EXPECT_NE(s.conditions.secondStation.path.pitchOffsetHz, offset);
    }
    // With one neighbour in three retunes and half of them louder, about 50 of 300 are expected;
    // 0.06 allows 18 more or fewer.
    EXPECT_NEAR(louderNeighbours / 300.0, conditionsLevel(BandConditions::real).neighbourChance / 2, 0.06);
    // Guards the division by n below and makes sure that the sample is large enough for its spread
    // to mean something.
    ASSERT_GT(onFrequency.size(), 100u);
    const double n = double(onFrequency.size());
    // Spread evenly: a standard deviation of 200 / sqrt(3) Hz.
    EXPECT_NEAR(std::sqrt(squares / n - (sum / n) * (sum / n)), pitchSpreadHz / std::sqrt(3.0), 15);
}

TEST_F(Conditions, TheCallersOfTheOperatorsCqAnswerEachAtItsOwnPitch) {
    s.bandSettings = {BandConditions::tough, 0};
    platform::randomize(9);
    startBandConditions(s);
    std::vector<double> pitches;
    for (int caller = 0; caller < 40; ++caller) {
        // The pitch is drawn ahead of the call because newDxCall places the station where the
        // frequency's offset stands at that moment.
        drawCallerPitch(s);
        if (!newDxCall(s).empty()) pitches.push_back(s.conditions.onFrequency.path.pitchOffsetHz);
    }
    ASSERT_GT(pitches.size(), 20u);
    // std::unique drops equal neighbours only, so the list is sorted first; getting end() back
    // then means that no two callers share a pitch. Sorting also puts the extremes at the two ends
    // for the check of the width.
    std::sort(pitches.begin(), pitches.end());
    EXPECT_EQ(std::unique(pitches.begin(), pitches.end()), pitches.end());
    EXPECT_GT(pitches.back() - pitches.front(), pitchSpreadHz);
    // Off, it draws nothing.
    s.bandSettings = {BandConditions::off, 0};
    platform::randomize(9);
    startBandConditions(s);
    // Reads the first number after the seed. The seed is then given again, so drawCallerPitch must
    // leave that same number next in line.
    const double next = platform::conditionsRandom();
    platform::randomize(9);
    drawCallerPitch(s);
    EXPECT_EQ(platform::conditionsRandom(), next);
}

TEST_F(Conditions, TheMarginCountsTheOpenHoursAroundNow) {
    // Replaces the table of SetUp, in which all was open: now region 8 opens at 10 and stays open
    // until midnight, and the other regions are closed.
    machine.writeFile("condex/condex.jan", condexFile([](int region, int, int hour) {
                          return region == 8 && hour >= 10 ? "1" : "0";
                      }));
    loadPropagationTable(s, data);
    // The margin is the open share of seven hours, three either side of now. At 15 these are 12 to
    // 18, all open; at 10 they are 7 to 13, of which 10, 11, 12 and 13 are open, giving 4/7.
    EXPECT_EQ(openMargin(s, 8, 3, 15), 1);
    EXPECT_EQ(openMargin(s, 8, 3, 10), 4 / 7.0);
    // Around midnight the hours wrap: 21, 22, 23 open; 0, 1, 2, 3 closed.
    EXPECT_EQ(openMargin(s, 8, 3, 0), 3 / 7.0);
    EXPECT_EQ(openMargin(s, 7, 3, 15), 0);
}

TEST_F(Conditions, AStationComesInAsItsReportSays) {
    const ConditionsLevel& real = conditionsLevel(BandConditions::real);
    const double range = real.snrTopDb - real.snrBottomDb;
    const struct {
        double at;  // where in the level's range the station is heard, 0..1
        const char* report;
        double after;
    } cases[] = {
        {0.1, "599", 0.4}, {0.7, "599", 0.7}, {0.1, "489", 0.2}, {0.5, "489", 0.5},
        {0.9, "489", 0.8}, {0.9, "379", 0.6}, {0.3, "379", 0.3}, {0.1, "QSA", 0.1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.at) + " " + c.report);
        s.conditions.level = BandConditions::real;
        // Turns a place in the range into a gain: 1 gives gain 1, and 0 lies the whole range in dB
        // below it. The check after the call inverts the same formula.
        s.conditions.onFrequency.path.gain = std::pow(10, (c.at - 1) * range / 20);
        s.conditions.onFrequency.snrDb = 10;
        matchStrengthToReport(s, c.report);
        EXPECT_NEAR(20 * std::log10(s.conditions.onFrequency.path.gain) / range + 1, c.after, 1e-9);
        // The signal-to-noise figure must move by as many dB as the gain did: from 0.1 to 0.4 is
        // 0.3 of the range. The starting 10 is arbitrary, as the difference alone counts.
        EXPECT_NEAR(s.conditions.onFrequency.snrDb, 10 + (c.after - c.at) * range, 1e-9);
    }
    // Off, nothing changes.
    s.conditions.level = BandConditions::off;
    s.conditions.onFrequency.path.gain = 0.1;
    matchStrengthToReport(s, "599");
    EXPECT_EQ(s.conditions.onFrequency.path.gain, 0.1);
}

TEST(ConditionsSound, AStationIsHeardThroughItsPathAndTheGamesOwnTonesClean) {
    AudioMachine audio(12 * 3600);
    auto state = std::make_unique<CoreState>();
    CoreState& s = *state;
    s.data = &builtMorseTables();
    s.toneFrequency = 700;
    s.sendDotUnit = sendDotUnitsPerClockTick;
    s.conditions.level = BandConditions::real;
    s.conditions.onFrequency.path.gain = 0.1;
    // T is a single dash, so the Morse makes one run of samples and the beep a second one.
    sendMorse(s, "T");
    platform::beep();
    const auto runs = nonZeroRuns(audio.backend.samples);
    ASSERT_EQ(runs.size(), 2u);
    // Takes absolute values, so a peak below zero counts as much as one above.
    const auto peakOf = [&audio](const SoundRun& r) {
        float p = 0;
        for (std::int64_t i = r.start; i < r.start + r.length; ++i)
            p = std::max(p, std::abs(audio.backend.samples[static_cast<std::size_t>(i)]));
        return p;
    };
    // The path's gain of 0.1 brings the station to a tenth of the beep, which does not pass
    // through the path.
    EXPECT_NEAR(peakOf(runs[0]), 0.03, 0.001);
    EXPECT_NEAR(peakOf(runs[1]), 0.3, 0.01);
}

// Figures are first summed over the stations and divided at the end. Those sent with a bug are
// left out of both the sums and the count.
struct HandFigures {
    double dotSpread = 0, dashSpread = 0;  // relative standard deviations
    double letterGap = 0, wordGap = 0;     // [the station's dot units] means
    double letterGapSpread = 0;
    int stations = 0;
};

// Standard deviation over the mean, dividing by the full count: {1, 3} has mean 2 and deviation 1,
// giving 0.5. The list must not be empty, or the result is not a number.
double relativeSd(const std::vector<double>& v) {
    double mean = 0, squares = 0;
    for (double x : v) mean += x / double(v.size());
    for (double x : v) squares += (x - mean) * (x - mean) / double(v.size());
    return std::sqrt(squares) / mean;
}

double meanOf(const std::vector<double>& v) {
    double mean = 0;
    for (double x : v) mean += x / double(v.size());
    return mean;
}

// The hands of stations drawn at a level, heard in the rendered sound: each one's elements
// and gaps in its own dot units, averaged over the stations (bugs apart, whose dots are
// their machine's).
HandFigures handsAt(BandConditions level, int stations, std::vector<double>* bugDotSpreads = nullptr) {
    AudioMachine audio(12 * 3600);
    auto state = std::make_unique<CoreState>();
    CoreState& s = *state;
    s.data = &builtMorseTables();
    s.toneFrequency = 700;
    s.sendDotUnit = 1200;
    s.conditions.level = level;
    platform::randomize(11);
    // The length of an unaltered dot in samples: 1.2 clock ticks turned into seconds, times the
    // audio rate. It belongs to the sendDotUnit of 1200 set above, so the two must change
    // together.
    const double unit = 1.2 / platform::clockTicksPerSecond * machine::audioRate;
    HandFigures h;
    for (int i = 0; i < stations; ++i) {
        const StationSignal signal =
            level == BandConditions::off
                ? StationSignal{}
                : drawStationSignal(level, radioPathTo(2), 1, 1, 0, platform::conditionsRandom);
        // Resets the station and then copies the fist alone, so the drawn path's gain and fading
        // cannot disturb the measured lengths.
        s.conditions.onFrequency = {};
        s.conditions.onFrequency.fist = signal.fist;
        // Leaves the samples of this station alone in the buffer, so run k can be matched with
        // element k of the text.
        audio.backend.samples.clear();
        const std::string text = "CQ CQ CQ DE DL1ABC DL1ABC DL1ABC PSE K";
        sendMorse(s, text);
        platform::silence(20);
        const auto runs = nonZeroRuns(audio.backend.samples);
        // What each element and the gap after it are, from the text.
        struct Expected {
            bool dot;
            char gapAfter;  // 'e' element space, 'l' letter gap, 'w' word gap
        };
        std::vector<Expected> expected;
        for (std::size_t c = 0; c < text.size(); ++c) {
            if (text[c] == ' ') continue;
            // Slots 1 to 6 hold the elements of a character: 0 is unused, 1 a dot, anything else a
            // dash. Each starts with an element space after it, and the last one's gap is then
            // corrected, so C becomes e, e, e, l and the Q before a space e, e, e, w.
            const auto& row = s.data->elementTable[static_cast<unsigned char>(text[c])];
            for (int slot = 1; slot <= 6; ++slot)
                if (row[slot] != 0) expected.push_back({row[slot] == 1, 'e'});
            expected.back().gapAfter = c + 1 < text.size() && text[c + 1] == ' ' ? 'w' : 'l';
        }
        EXPECT_EQ(runs.size(), expected.size());
        // Measures in the station's own dots, so a fast or slow hand does not show up as spread.
        const double dot = unit * signal.fist.speedFactor;
        std::vector<double> dots, dashes, letterGaps, wordGaps;
        for (std::size_t k = 0; k < std::min(runs.size(), expected.size()); ++k) {
            (expected[k].dot ? dots : dashes).push_back(double(runs[k].length + 2) / dot);
            if (k + 1 == runs.size()) break;
            // The two samples added to the element above are taken off the gap here, so element
            // and gap together still span the distance between two starts.
            const double gap = double(runs[k + 1].start - runs[k].start - runs[k].length - 2) / dot;
            if (expected[k].gapAfter == 'w') wordGaps.push_back(gap);
            if (expected[k].gapAfter == 'l') letterGaps.push_back(gap);
        }
        // A bug's even dots would pull the averages down, so they go into a list of their own when
        // the caller asks for one.
        if (signal.fist.bugDashUnits > 0) {
            if (bugDotSpreads) bugDotSpreads->push_back(relativeSd(dots));
            continue;
        }
        ++h.stations;
        h.dotSpread += relativeSd(dots);
        h.dashSpread += relativeSd(dashes);
        h.letterGap += meanOf(letterGaps);
        h.wordGap += meanOf(wordGaps);
        h.letterGapSpread += relativeSd(letterGaps);
    }
    for (double* f : {&h.dotSpread, &h.dashSpread, &h.letterGap, &h.wordGap, &h.letterGapSpread})
        *f /= h.stations;
    return h;
}

TEST(ConditionsSound, HandsSpreadAsTheirLevelSaysOnTheStandardSpacing) {
    // Off: the game's machine-perfect hand and its spacing, 4 and 11 units.
    const HandFigures off = handsAt(BandConditions::off, 1);
    EXPECT_NEAR(off.dotSpread, 0, 0.002);
    EXPECT_NEAR(off.letterGap, 4, 0.01);
    EXPECT_NEAR(off.wordGap, 11, 0.01);
    const struct {
        BandConditions level;
        double elementLow, elementHigh, gapLow, gapHigh;
    } cases[] = {{BandConditions::gentle, 0.02, 0.08, 0.07, 0.2},
                 {BandConditions::real, 0.07, 0.16, 0.16, 0.35},
                 {BandConditions::tough, 0.09, 0.17, 0.2, 0.36}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.level));
        std::vector<double> bugDots;
        const HandFigures h = handsAt(c.level, 16, &bugDots);
        // Some of the 16 stations use a bug, so this makes sure that enough others are left to
        // average and that the division in handsAt was not by zero.
        ASSERT_GT(h.stations, 5);
        EXPECT_GT(h.dashSpread, c.elementLow);
        EXPECT_LT(h.dashSpread, c.elementHigh);
        EXPECT_GT(h.letterGapSpread, c.gapLow);
        EXPECT_LT(h.letterGapSpread, c.gapHigh);
        EXPECT_NEAR(h.letterGap, 3, 0.3);
        EXPECT_NEAR(h.wordGap, 7, 0.6);
        // A bug's dots are its machine's, whatever its hand does.
        for (double spread : bugDots) EXPECT_LT(spread, 0.02);
        // Without a bug in the draw the loop above would check nothing, so at least one is
        // required at this level.
        if (c.level == BandConditions::tough) {
            EXPECT_FALSE(bugDots.empty());
        }
    }
}

}  // namespace
