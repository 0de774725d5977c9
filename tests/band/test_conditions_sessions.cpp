// Scripted sessions heard through each level of band conditions, measured in the recorded
// sound: the receiver's floor and a station's signal over it in 500 Hz, the floor the same
// while listening and through the overs, the neighbour at its offset, and the same station
// texts in the same order whatever the level.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "band/conditions.h"
#include "platform/machine/machine.h"
#include "platform/machine/sound/receiver_chain.h"
#include "platform/sound.h"
#include "support/game_session.h"
#include "support/wav_samples.h"

namespace {

constexpr int rate = machine::audioRate;

const std::string answerTheCq = standardOpening() + R"velk(until sent "{DX} !"
until quiet
morse 20 "{DX} DE JA1ABC K" wordgap 12
until sent "JA1ABC DE {DX}  "
until quiet
)velk";

double figure(const std::vector<std::string>& lines, const std::string& prefix, const std::string& name);

struct Heard {
    int status = -1;
    std::string transcript;
    std::vector<std::string> sent;  // the texts of the SEND lines in order
    double firstSentAt = 0;         // [s]
    double firstDecodeAt = 0;       // [s] the operator's over, as it is read
    double lastDecodeAt = 0;
    double pitchHz = 0;             // [Hz] heard: the listening pitch and the station's offset
    std::vector<std::string> band;  // the BAND lines
    std::vector<std::int16_t> wav;
};

// A script run at a level, its transcript read and its sound recorded.
Heard play(const std::string& name, const std::string& script, const std::string& level,
           const std::string& start) {
    GameSession game(name);
    Heard h;
    h.status = game.run(script, start,
                        "--band-conditions " + level + " --wav " + (game.dir() / "heard.wav").string());
    h.transcript = game.read("transcript.txt");
    std::istringstream lines(h.transcript);
    const std::regex send(R"re(^([0-9.]+) SEND ([0-9]+)Hz "(.*)"$)re");
    const std::regex band(R"(^[0-9.]+ BAND (.*)$)");
    const std::regex decode(R"(^([0-9.]+) DECODE .*$)");
    for (std::string line; std::getline(lines, line);) {
        std::smatch m;
        if (std::regex_match(line, m, send)) {
            if (h.sent.empty()) {
                h.firstSentAt = std::stod(m[1]);
                h.pitchHz = std::stoi(m[2]);
            }
            h.sent.push_back(m[3]);
        } else if (std::regex_match(line, m, decode)) {
            if (h.firstDecodeAt == 0) h.firstDecodeAt = std::stod(m[1]);
            h.lastDecodeAt = std::stod(m[1]);
        } else if (std::regex_match(line, m, band)) {
            h.band.push_back(m[1]);
        }
    }
    h.wav = wavSamples(game.dir() / "heard.wav");
    return h;
}

Heard listen(const std::string& level, const std::string& start = "2026-12-20 22:15:00") {
    return play("conditions-" + level, answerTheCq, level, start);
}

Heard listenWithConditions(const std::string& level, const std::string& start = "2026-12-20 22:15:00") {
    Heard h = listen(level, start);
    h.pitchHz = platform::listeningPitchHz + figure(h.band, "station", "pitch");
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

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
    return v[v.size() / 2];
}

double db(double powerRatio) { return 10 * std::log10(powerRatio); }

// The receiver's floor and the station over it, in the first seconds of the CQ.
struct Measured {
    double floorDbfs;
    double snrDb;  // in the 500 Hz filter
    double peak;   // of the whole recording, full scale 1
};

Measured measure(const Heard& h) {
    const auto all = blocks(h, h.firstSentAt, 7);
    double strongest = 0;
    for (const Block& b : all) strongest = std::max(strongest, b.pitchMagnitude);
    // Keyed blocks with both their neighbours, so that no element's edge is taken for tone:
    // the tone's power against the rest, both as the AGC has them at that moment.
    std::vector<double> snrs;
    const auto keyed = [&](std::size_t i) { return all[i].pitchMagnitude > 0.6 * strongest; };
    for (std::size_t i = 1; i + 1 < all.size(); ++i) {
        if (!keyed(i - 1) || !keyed(i) || !keyed(i + 1)) continue;
        const double tone = all[i].pitchMagnitude * all[i].pitchMagnitude / 2;
        snrs.push_back(tone / std::max(all[i].meanSquare - tone, 1e-12));
    }
    // The floor while listening, before the station's first CQ; medians, so that a static
    // crash does not count as the floor.
    std::vector<double> listening;
    for (const Block& b : blocks(h, h.firstSentAt - 3, 2.8)) listening.push_back(b.meanSquare);
    int peak = 0;
    for (std::int16_t x : h.wav) peak = std::max(peak, std::abs(int(x)));
    return {db(median(listening)), db(median(snrs)), peak / 32768.0};
}

// The noise's power in the filter's pass band away from every tone heard (the station, the
// neighbour, the side tone): Hann-windowed 0.1 s blocks at bins 120 Hz or more from them.
double floorInPassBandDb(const Heard& h, double from, double seconds, const std::vector<double>& tonesHz) {
    std::vector<double> bins;
    for (double hz = 780; hz <= 1220; hz += 20) {
        bool clear = true;
        for (double tone : tonesHz) clear = clear && std::abs(hz - tone) >= 120;
        if (clear) bins.push_back(hz);
    }
    EXPECT_FALSE(bins.empty());
    const std::size_t size = rate / 10;
    std::vector<double> powers;
    for (auto i = static_cast<std::size_t>(from * rate);
         i + size <= h.wav.size() && i < (from + seconds) * rate; i += size) {
        double p = 0;
        for (double hz : bins) {
            double re = 0, im = 0;
            for (std::size_t k = 0; k < size; ++k) {
                const double w = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * double(k) / double(size));
                const double x = w * h.wav[i + k] / 32768.0;
                re += x * std::cos(2 * std::numbers::pi * hz * double(k) / rate);
                im += x * std::sin(2 * std::numbers::pi * hz * double(k) / rate);
            }
            p += re * re + im * im;
        }
        powers.push_back(p);
    }
    return db(median(powers));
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

TEST(ConditionsSessions, EachLevelHearsItsFloorAndSignalToNoiseIn500Hz) {
    const struct {
        const char* name;
        BandConditions level;
        double fadeBelowDb, fadeAboveDb;  // how far the fading of the moment may take the station
    } cases[] = {{"gentle", BandConditions::gentle, 5, 4},
                 {"real", BandConditions::real, 20, 6},
                 {"tough", BandConditions::tough, 25, 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Heard h = listenWithConditions(c.name);
        ASSERT_EQ(h.status, 0) << h.transcript;
        const ConditionsLevel& level = conditionsLevel(c.level);
        const double floor = figure(h.band, "noise", "floor");
        const double snr = figure(h.band, "station", "SNR");
        // The floor the transcript names is in the level's range, from the quietest band to
        // the noisiest; the receiver's AGC puts it at the same place on every band.
        const double quietest = std::pow(10, -level.snrTopDb / 20);
        EXPECT_GE(floor, 0.7 * quietest);
        EXPECT_LE(floor, 2 * quietest);
        const Measured m = measure(h);
        // A crash in the seconds measured ducks the floor for a while, as the AGC does.
        EXPECT_NEAR(m.floorDbfs, machine::receiverFloorDbfs, 2);
        EXPECT_GE(snr, level.snrBottomDb - 20 * std::log10(2));
        EXPECT_LE(snr, level.snrTopDb + 20 * std::log10(1 / 0.7));
        // As drawn, through the filter at the station's pitch, over the fading of the moment.
        const double heard = snr + machine::cwFilterGainDb(500, h.pitchHz);
        EXPECT_GE(m.snrDb, heard - c.fadeBelowDb) << h.transcript;
        EXPECT_LE(m.snrDb, heard + c.fadeAboveDb) << h.transcript;
        EXPECT_LT(m.peak, 0.95);
    }
}

TEST(ConditionsSessions, TheFloorStaysPutWhileListeningAndThroughBothOvers) {
    // A winter's day on 14 MHz: little static, no neighbour, and a station the AGC lets be.
    // After the contact's last text the band is listened to for half a minute more.
    Heard h = play("conditions-floor", answerTheCq + "wait 30\n", "real", "2027-01-15 12:15:00");
    ASSERT_EQ(h.status, 0) << h.transcript;
    h.pitchHz = platform::listeningPitchHz + figure(h.band, "station", "pitch");
    ASSERT_LT(figure(h.band, "station", "SNR"), 9) << h.transcript;
    ASSERT_EQ(h.transcript.find("BAND neighbour"), std::string::npos) << h.transcript;
    const double end = double(h.wav.size()) / rate;
    const std::vector<double> tones = {platform::listeningPitchHz, h.pitchHz};
    const double listening = floorInPassBandDb(h, end - 25, 25, tones);
    const double beforeTheCq = floorInPassBandDb(h, h.firstSentAt - 3.5, 3.3, tones);
    const double stationsOver = floorInPassBandDb(h, h.firstSentAt + 0.2, 20, tones);
    const double operatorsOver =
        floorInPassBandDb(h, h.firstDecodeAt, h.lastDecodeAt - h.firstDecodeAt, tones);
    // Within a decibel under the station: its fading's peaks take the AGC's knee now and then
    // (a steady station under the knee leaves the floor within 0.3 dB, BandReception tests).
    EXPECT_NEAR(beforeTheCq, listening, 0.7);
    EXPECT_NEAR(stationsOver, listening, 1);
    EXPECT_NEAR(operatorsOver, listening, 0.5);
}

// [Hz] where the power of the recording from `from` for `seconds` peaks, within 80 Hz of `near`.
double heardPitch(const Heard& h, double from, double seconds, double near) {
    const auto first = static_cast<std::size_t>(from * rate);
    const std::size_t size = std::min(static_cast<std::size_t>(seconds * rate), h.wav.size() - first);
    double best = 0, bestHz = 0;
    for (double hz = near - 80; hz <= near + 80; hz += 1) {
        double re = 0, im = 0;
        for (std::size_t k = 0; k < size; k += 2) {
            const double x =
                h.wav[first + k] * (0.5 - 0.5 * std::cos(2 * std::numbers::pi * double(k) / double(size)));
            re += x * std::cos(2 * std::numbers::pi * hz * double(k) / rate);
            im += x * std::sin(2 * std::numbers::pi * hz * double(k) / rate);
        }
        if (re * re + im * im > best) best = re * re + im * im, bestHz = hz;
    }
    return bestHz;
}

TEST(ConditionsSessions, TheRitMovesTheStationsInTenHzStepsAndWStepsTheFilter) {
    const Heard h = play("conditions-rit", standardOpening() + R"velk(until sent "{DX} !"
type "...,W/.W"
until sent "{DX} !"
)velk",
                         "gentle", "2026-12-20 22:15:00");
    ASSERT_EQ(h.status, 0) << h.transcript;
    // Three steps up, one down, back to zero, one up: the last step stands.
    const std::vector<std::string> steps = {"500 Hz RIT +10", "500 Hz RIT +20", "500 Hz RIT +30",
                                            "500 Hz RIT +20", "250 Hz RIT +20", "250 Hz RIT +0",
                                            "250 Hz RIT +10", "2400 Hz RIT +10"};
    std::size_t at = 0;
    for (const std::string& step : steps) {
        at = h.transcript.find("BAND receiver filter " + step + " Hz", at);
        ASSERT_NE(at, std::string::npos) << step << "\n" << h.transcript;
    }
    std::vector<double> cqs;
    const std::regex send(R"re(^([0-9.]+) SEND [0-9]+Hz "CQ "$)re");
    std::istringstream lines(h.transcript);
    for (std::string line; std::getline(lines, line);) {
        std::smatch m;
        if (std::regex_match(line, m, send)) cqs.push_back(std::stod(m[1]));
    }
    ASSERT_GE(cqs.size(), 4u) << h.transcript;
    const double offset = figure(h.band, "station", "pitch");
    const double before = heardPitch(h, cqs[0], 6, platform::listeningPitchHz + offset);
    const double after = heardPitch(h, cqs[3], 6, platform::listeningPitchHz + offset);
    EXPECT_NEAR(before, platform::listeningPitchHz + offset, 1.5);
    EXPECT_NEAR(after, platform::listeningPitchHz + offset - 10, 1.5);
}

TEST(ConditionsSessions, TheStationsSendTheSameTextsInTheSameOrderAtEveryLevel) {
    const Heard off = listen("off");
    ASSERT_EQ(off.status, 0) << off.transcript;
    for (const char* level : {"gentle", "real", "tough"}) {
        const Heard heard = listen(level);
        ASSERT_EQ(heard.status, 0) << heard.transcript;
        EXPECT_EQ(off.sent, heard.sent) << heard.transcript;
    }
}

TEST(ConditionsSessions, ANeighbourIsASecondToneAtItsOffsetAndSendsOnItsOwn) {
    // At this start a neighbour comes on with the first station; its texts are marked as its
    // own and none is among what the stations sent.
    const Heard h = listenWithConditions("real", "2026-12-20 22:15:02");
    ASSERT_EQ(h.status, 0) << h.transcript;
    const double offset = figure(h.band, "neighbour", "from");
    const double pitch = h.pitchHz + offset;
    EXPECT_GE(std::abs(offset), 30) << h.transcript;
    EXPECT_LE(std::abs(offset), 300) << h.transcript;
    ASSERT_NE(h.transcript.find("BAND neighbour sends after"), std::string::npos);
    for (const std::string& text : h.sent) EXPECT_EQ(text.find("TNX FER QSO 73 TU SK"), std::string::npos);

    // Keyed blocks at each pitch: well over the floor there.
    const auto at = [&h](double pitchHz) {
        std::vector<bool> keyed;
        for (const Block& b : blocks(h, 0, 40, pitchHz)) keyed.push_back(b.pitchMagnitude > 0.03);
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
