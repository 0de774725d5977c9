// Scripted sessions heard through each level of band conditions: the noise between a
// station's elements and its signal over that noise, measured in the recorded sound, and the
// same station texts in the same order whatever the level.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "band/conditions.h"
#include "support/game_session.h"
#include "support/wav_samples.h"

namespace {

using platform::BandConditions;

constexpr int rate = 48000;
// A clean station tone's RMS in the recording (the synthesiser's tone level 0.3).
const double cleanToneRms = 0.3 / std::numbers::sqrt2;

const char* const answerTheCq = R"velk(until screen "現在の月日時間で設定しますか (Y/N)"
press Y
until screen "あなたのコールサインを入力してください"
type "JA1ABC\n"
until screen "OP: JA1ABC"
until sent "{DX} !"
until quiet
morse 20 "{DX} DE JA1ABC K" wordgap 12
until sent "JA1ABC DE {DX}  "
until quiet
)velk";

struct Heard {
    int status = -1;
    std::string transcript;
    std::vector<std::string> sent;  // the texts of the SEND lines in order
    double firstSentAt = 0;         // [s]
    int pitchHz = 0;
    std::vector<std::string> band;  // the BAND lines
    std::vector<std::int16_t> wav;
};

Heard listen(const std::string& level, const std::string& start = "2026-12-20 22:15:00") {
    GameSession game("conditions-" + level);
    Heard h;
    h.status = game.run(answerTheCq, start,
                        "--band-conditions " + level + " --wav " + (game.dir() / "heard.wav").string());
    h.transcript = game.read("transcript.txt");
    std::istringstream lines(h.transcript);
    const std::regex send(R"re(^([0-9.]+) SEND ([0-9]+)Hz "(.*)"$)re");
    const std::regex band(R"(^[0-9.]+ BAND (.*)$)");
    for (std::string line; std::getline(lines, line);) {
        std::smatch m;
        if (std::regex_match(line, m, send)) {
            if (h.sent.empty()) {
                h.firstSentAt = std::stod(m[1]);
                h.pitchHz = std::stoi(m[2]);
            }
            h.sent.push_back(m[3]);
        } else if (std::regex_match(line, m, band)) {
            h.band.push_back(m[1]);
        }
    }
    h.wav = wavSamples(game.dir() / "heard.wav");
    return h;
}

// A figure of a BAND line: the number after `name`.
double figure(const std::vector<std::string>& lines, const std::string& prefix, const std::string& name) {
    for (const std::string& line : lines) {
        if (line.rfind(prefix, 0) != 0) continue;
        const std::size_t at = line.find(" " + name + " ");
        if (at != std::string::npos) return std::stod(line.substr(at + name.size() + 2));
    }
    ADD_FAILURE() << "no " << prefix << " line with " << name;
    return 0;
}

struct Block {
    double pitchMagnitude;  // of the station's pitch, as the amplitude of a sine
    double meanSquare;
};

// 20 ms blocks from `from` seconds on for `seconds`, at the station's pitch or another.
std::vector<Block> blocks(const Heard& h, double from, double seconds, double pitchHz = 0) {
    std::vector<Block> out;
    const std::size_t size = rate / 50;
    const double w = 2 * std::numbers::pi * (pitchHz > 0 ? pitchHz : h.pitchHz) / rate;
    for (auto i = static_cast<std::size_t>(from * rate);
         i + size <= h.wav.size() && i < (from + seconds) * rate; i += size) {
        double re = 0, im = 0, squares = 0;
        for (std::size_t k = 0; k < size; ++k) {
            const double x = h.wav[i + k] / 32768.0;
            re += x * std::cos(w * double(k));
            im += x * std::sin(w * double(k));
            squares += x * x;
        }
        out.push_back({2 * std::hypot(re, im) / double(size), squares / double(size)});
    }
    return out;
}

// The noise between the elements and the tone over it, in the first seconds of the CQ.
struct Measured {
    double noiseRms;  // of a clean tone's RMS
    double snrDb;
    double peak;  // of the whole recording, full scale 1
};

Measured measure(const Heard& h) {
    const auto all = blocks(h, h.firstSentAt, 7);
    double strongest = 0;
    for (const Block& b : all) strongest = std::max(strongest, b.pitchMagnitude);
    // A block counts as gap or tone with both its neighbours, so that no element's edge is
    // taken for noise nor a gap's edge for tone.
    auto all3 = [&all](std::size_t i, auto test) {
        return test(all[i - 1]) && test(all[i]) && test(all[i + 1]);
    };
    const auto quiet = [strongest](const Block& b) { return b.pitchMagnitude < 0.15 * strongest; };
    const auto keyed = [strongest](const Block& b) { return b.pitchMagnitude > 0.6 * strongest; };
    std::vector<double> gaps, tones;
    for (std::size_t i = 1; i + 1 < all.size(); ++i) {
        if (all3(i, quiet)) gaps.push_back(all[i].meanSquare);
        if (all3(i, keyed)) tones.push_back(all[i].meanSquare);
    }
    // Medians, so that a static crash in a gap does not count as the floor.
    const auto median = [](std::vector<double> v) {
        if (v.empty()) return 0.0;
        std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
        return v[v.size() / 2];
    };
    const double noise = std::sqrt(median(gaps));
    const double tone = std::sqrt(std::max(0.0, median(tones) - noise * noise));
    int peak = 0;
    for (std::int16_t x : h.wav) peak = std::max(peak, std::abs(int(x)));
    return {noise / cleanToneRms, 20 * std::log10(tone / noise), peak / 32768.0};
}

TEST(ConditionsSessions, OffLeavesTheGapsSilentAndNotesNothing) {
    const Heard h = listen("off");
    ASSERT_EQ(h.status, 0) << h.transcript;
    EXPECT_TRUE(h.band.empty()) << h.transcript;
    // Between the elements of the CQ every sample is zero, as on the band the game began with.
    const auto all = blocks(h, h.firstSentAt, 7);
    const auto silent =
        std::count_if(all.begin(), all.end(), [](const Block& b) { return b.meanSquare == 0; });
    EXPECT_GT(silent, 50);
}

TEST(ConditionsSessions, EachLevelHearsItsNoiseFloorAndSignalToNoise) {
    const struct {
        const char* name;
        BandConditions level;
    } cases[] = {{"gentle", BandConditions::gentle},
                 {"real", BandConditions::real},
                 {"tough", BandConditions::tough}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Heard h = listen(c.name);
        ASSERT_EQ(h.status, 0) << h.transcript;
        const ConditionsLevel& level = conditionsLevel(c.level);
        const double floor = figure(h.band, "noise", "floor");
        const double snr = figure(h.band, "station", "SNR");
        const double fadeDb = -20 * std::log10(1 - figure(h.band, "station", "fading"));
        // The floor the transcript names is in the level's range, from the quietest band to
        // the noisiest; the recording has it between the elements.
        const double quietest = std::pow(10, -level.snrTopDb / 20);
        EXPECT_GE(floor, 0.7 * quietest);
        EXPECT_LE(floor, 2 * quietest);
        const Measured m = measure(h);
        EXPECT_NEAR(m.noiseRms / floor, 1, 0.15);
        EXPECT_GE(snr, level.snrBottomDb - 20 * std::log10(2));
        EXPECT_LE(snr, level.snrTopDb + 20 * std::log10(1 / 0.7));
        // Measured over the fading of the moment.
        EXPECT_GE(m.snrDb, snr - fadeDb - 2);
        EXPECT_LE(m.snrDb, snr + 2);
        EXPECT_LT(m.peak, 0.95);
    }
}

TEST(ConditionsSessions, TheStationsSendTheSameTextsInTheSameOrderWithConditions) {
    const Heard off = listen("off");
    const Heard real = listen("real");
    ASSERT_EQ(off.status, 0) << off.transcript;
    ASSERT_EQ(real.status, 0) << real.transcript;
    EXPECT_EQ(off.sent, real.sent) << real.transcript;
}

TEST(ConditionsSessions, ANeighbourIsASecondToneAtItsOffsetAndSendsOnItsOwn) {
    // At this start a neighbour comes on with the first station; its texts are marked as its
    // own and none is among what the stations sent.
    const Heard h = listen("real", "2026-12-20 22:15:02");
    ASSERT_EQ(h.status, 0) << h.transcript;
    const double pitch = figure(h.band, "neighbour", "at");
    const double offset = pitch - h.pitchHz;
    EXPECT_GE(std::abs(offset), 200) << h.transcript;
    EXPECT_LE(std::abs(offset), 600) << h.transcript;
    ASSERT_NE(h.transcript.find("BAND neighbour sends after"), std::string::npos);
    for (const std::string& text : h.sent) EXPECT_EQ(text.find("TNX FER QSO 73 TU SK"), std::string::npos);

    // Keyed blocks at each pitch: well over the floor there.
    const auto at = [&h](double pitchHz) {
        std::vector<bool> keyed;
        for (const Block& b : blocks(h, 0, 40, pitchHz)) keyed.push_back(b.pitchMagnitude > 0.05);
        return keyed;
    };
    const std::vector<bool> neighbour = at(pitch), station = at(h.pitchHz);
    int neighbourOnly = 0, stationOnly = 0;
    for (std::size_t i = 0; i < neighbour.size(); ++i) {
        neighbourOnly += neighbour[i] && !station[i];
        stationOnly += station[i] && !neighbour[i];
    }
    // Two keyings of their own: each is often on while the other is off.
    EXPECT_GT(neighbourOnly, 100);
    EXPECT_GT(stationOnly, 100);
    // The neighbour calls before the station on the frequency sends anything.
    const auto firstKeyed = std::find(neighbour.begin(), neighbour.end(), true) - neighbour.begin();
    EXPECT_LT(double(firstKeyed) / 50, h.firstSentAt);
}

}  // namespace
