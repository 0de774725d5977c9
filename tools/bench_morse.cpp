// Figures of the Morse engine on the virtual machine, to compare between versions:
//  1. the sender's element lengths as a WAV of "PARIS PARIS " shows them, at several dot units:
//     each element is found in the 16-bit samples by matching the synthesiser's own rendering
//     of a tone segment, so start and length are read to the sample;
//  2. the decoder's character error rate on keying made by the scripted session's generator,
//     each decoder side by side: clean keying at word gaps of 7, 10 and 12 dots from 5 to
//     40 WPM; 10, 20 and 30 % timing jitter and a human-like fist at 12 to 35 WPM; and cold
//     starts, the shipped record's dot length against hands of 5 to 40 WPM;
//  3. key sampling on the real backend's clock (SDL; the dummy drivers without a display), with
//     the port polled and watched: the length of a tick over an over of silence, a word keyed
//     by a thread counted in ticks against its lengths, and the CPU it costs. Without a
//     display SDL's dummy driver stands in for the window; under one (for instance
//     `xvfb-run -a build/tools/bench_morse`) the figures include taking in the window's events.
//
//   bench_morse [FILE.wav]   keeps the WAV of the first measurement (sendDotUnit 1000) there
//   bench_morse --decoder    the decoder's figures only
//   bench_morse --hands      the human hands' table only (BENCH_SHOW=1 in the environment also
//                            prints each over the adaptive decoder misread, keyed and read,
//                            each call over not answered and each contact over that did not end;
//                            BENCH_SHOW=gaps adds each one's gaps as the reading took them)
//   bench_morse --cpu        the CPU table of the real clock only
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <unistd.h>

#include "app/keying.h"
#include "bench_clock.h"
#include "human_hands.h"
#include "morse/key_reading.h"
#include "morse/key_sampling.h"
#include "morse/sender.h"
#include "morse/tables.h"
#include "platform/input.h"
#include "platform/machine/input/key_lines.h"
#include "platform/machine/machine.h"
#include "platform/machine/sound/synth.h"
#include "platform/run.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/serial/line_history.h"
#include "platform/sound.h"
#include "platform/virtual/virtual_backend.h"
#include "qso/call_answer.h"
#include "qso/calls.h"
#include "state/core_state.h"

namespace fs = std::filesystem;

namespace {

constexpr int pitch = 1000;
const double secondsPerTick = platform::keySamplingTickSeconds(shippedLoopCalibration);

// The Morse tables as start-up builds them; the benches draw no station.
const GameData& morseTables() {
    static const GameData data = [] {
        GameData built;
        loadMorseTables(built);
        return built;
    }();
    return data;
}

// A machine on the virtual backend for one measurement.
struct Run {
    explicit Run(const fs::path& wav = {}) : backend(0) {
        if (!wav.empty()) backend.captureAudio(wav);
        machine::start(backend, {});
        s.data = &morseTables();
        s.soundMode = 3;
        s.toneFrequency = pitch;
        s.loopCalibration = shippedLoopCalibration;
        s.keyIdleStatus = platform::readKeyPort();
    }
    ~Run() {
        machine::setPortReader(nullptr);
        machine::stop();
    }
    machine::VirtualBackend backend;
    std::unique_ptr<CoreState> state = std::make_unique<CoreState>();
    CoreState& s = *state;
};

// ---- 1. The sender in the WAV ----

std::vector<std::int16_t> wavSamples(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::vector<std::int16_t> samples;
    constexpr std::size_t headerBytes = 44;  // RIFF, fmt and data headers of a plain PCM file
    for (std::size_t i = headerBytes; i + 1 < bytes.size(); i += 2)
        samples.push_back(static_cast<std::int16_t>(static_cast<std::uint8_t>(bytes[i]) |
                                                    static_cast<std::uint8_t>(bytes[i + 1]) << 8));
    return samples;
}

// A tone segment of `length` samples as the synthesiser renders it and the WAV stores it.
const std::vector<std::int16_t>& renderedTone(std::int64_t length) {
    static std::map<std::int64_t, std::vector<std::int16_t>> cache;
    auto [it, fresh] = cache.try_emplace(length);
    if (fresh) {
        machine::Synth synth;
        machine::resetSynth(synth, 0);
        machine::queueSegment(synth, pitch, length);
        std::vector<float> out(static_cast<std::size_t>(length));
        machine::renderSynth(synth, out.data(), out.size());
        for (float v : out) it->second.push_back(static_cast<std::int16_t>(std::lround(v * 32767)));
    }
    return it->second;
}

struct Element {
    std::int64_t start;
    std::int64_t length;
};

// Stretches of sound, rough: a tone's quantised samples are zero at its edges and at the
// sine's zero crossings, never for a whole millisecond.
std::vector<Element> roughElements(const std::vector<std::int16_t>& wav) {
    constexpr std::int64_t joinGap = 48;
    std::vector<Element> found;
    for (std::int64_t i = 0; i < static_cast<std::int64_t>(wav.size()); ++i) {
        if (wav[i] == 0) continue;
        if (!found.empty() && i - (found.back().start + found.back().length) < joinGap)
            found.back().length = i + 1 - found.back().start;
        else
            found.push_back({i, 1});
    }
    return found;
}

// The start and length whose rendering matches the samples best (exactly, when it is right).
Element matchedElement(const std::vector<std::int16_t>& wav, const Element& rough) {
    constexpr std::int64_t reach = 12;
    Element best{};
    double bestError = std::numeric_limits<double>::infinity();
    const std::int64_t roughEnd = rough.start + rough.length;
    for (std::int64_t start = rough.start - reach; start <= rough.start; ++start) {
        for (std::int64_t end = roughEnd; end <= roughEnd + reach; ++end) {
            const auto& tone = renderedTone(end - start);
            double error = 0;
            for (std::int64_t i = rough.start - reach; i < roughEnd + reach && error < bestError; ++i) {
                const double model = i >= start && i < end ? tone[i - start] : 0;
                const double heard = i >= 0 && i < static_cast<std::int64_t>(wav.size()) ? wav[i] : 0;
                error += (heard - model) * (heard - model);
            }
            if (error < bestError) {
                bestError = error;
                best = {start, end - start};
            }
        }
    }
    return best;
}

// Where each element should be, in samples from the first one's start, unrounded.
struct IdealElement {
    double start;
    double length;
};

std::vector<IdealElement> idealElements(const CoreState& s, const std::string& text, double unitTicks) {
    const double unit = unitTicks / platform::clockTicksPerSecond * machine::audioRate;
    std::vector<IdealElement> ideal;
    double at = 0;
    for (unsigned char c : text) {
        if (c == ' ') {
            at += 7 * unit;
            continue;
        }
        for (int slot = 1; slot <= 6; ++slot) {
            if (const int e = s.data->elementTable[c][slot]) {
                ideal.push_back({at, e * unit});
                at += (e + 1) * unit;
            }
        }
        at += 3 * unit;
    }
    return ideal;
}

void senderTable(const fs::path& keptWav) {
    const std::string text = "PARIS PARIS ";
    const fs::path scratch = fs::temp_directory_path() / ("bench_morse_" + std::to_string(getpid()) + ".wav");
    std::printf("Sender: \"%s\" at %d Hz, elements matched in the 16-bit WAV at %d samples/s\n", text.c_str(),
                pitch, machine::audioRate);
    std::printf(
        "  sendDotUnit  unit ticks  dot ms  elements  exact  max |length error|  max |start drift|\n");
    bool first = true;
    for (int sendDotUnit : {300, 500, 800, 1000, 1417, 2000, 2500, 3000}) {
        const fs::path wav = first && !keptWav.empty() ? keptWav : scratch;
        double unitTicks = 0;
        std::vector<IdealElement> ideal;
        {
            Run run(wav);
            run.s.sendDotUnit = sendDotUnit;
            unitTicks = std::clamp(sendDotUnit / 1000.0, 0.5, 2.5);
            ideal = idealElements(run.s, text, unitTicks);
            sendMorse(run.s, text);
            run.backend.finishAudio();
        }
        const std::vector<std::int16_t> samples = wavSamples(wav);
        std::vector<Element> heard;
        for (const Element& rough : roughElements(samples)) heard.push_back(matchedElement(samples, rough));
        int exact = 0;
        double lengthError = 0, drift = 0;
        const std::size_t n = std::min(heard.size(), ideal.size());
        for (std::size_t i = 0; i < n; ++i) {
            exact += heard[i].length == std::llround(ideal[i].length);
            lengthError =
                std::max(lengthError, std::fabs(static_cast<double>(heard[i].length) - ideal[i].length));
            drift = std::max(drift, std::fabs(static_cast<double>(heard[i].start - heard[0].start) -
                                              ideal[i].start));
        }
        std::printf("  %11d  %10.3f  %6.1f  %4zu/%-3zu  %5d  %9.2f samples   %8.2f samples\n", sendDotUnit,
                    unitTicks, 1000 * unitTicks / platform::clockTicksPerSecond, heard.size(), ideal.size(),
                    exact, lengthError, drift);
        first = false;
    }
    fs::remove(scratch);
    std::printf(
        "  (exact: the element has the whole number of samples nearest its length; one sample is %.1f "
        "us)\n\n",
        1e6 / machine::audioRate);
}

// ---- 2. The decoder on generated keying ----

// Plain copy a ham keys in an over, with no sign that would end it early.
const char* const overText =
    "CQ CQ DE JA1ZZZ JA1ZZZ PSE UR RST 599 5NN NAME HIRO QTH TOKYO RIG FT710 100W ANT 3EL YAGI "
    "WX FINE 22C HW CPY BTU DR OM 73 ES GL DE 7K1ABC/1 VVV TEST 0123456789 ?";
constexpr int seeds = 5;

// A uniform draw in [-1, 1) of a generator of the bench's own.
double spread(std::uint64_t& state) {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<double>(state >> 11) * 0x1.0p-52 - 1.0;
}

// A human-like fist: dashes of 3.3 dots, heavier dots and shorter spaces inside a character,
// letter gaps anywhere from 2.25 to 3.75 dots, word gaps varied by up to 15 % and every
// element by up to 12 %.
std::vector<app::KeySegment> fistSchedule(const std::vector<std::string>& codes, double wpm,
                                          double wordGapDots, std::uint64_t seed) {
    const double dot = platform::dotSeconds(wpm);
    std::uint64_t state = seed * 7919 + 1;
    std::vector<app::KeySegment> segments;
    auto add = [&](double dots, double variation, bool down) {
        segments.push_back({dots * dot * (1 + variation * spread(state)), down});
    };
    for (std::size_t c = 0; c < codes.size(); ++c) {
        const std::string& code = codes[c];
        if (code.empty()) {
            add(wordGapDots, 0.15, false);
            continue;
        }
        for (std::size_t e = 0; e < code.size(); ++e) {
            add(code[e] == '-' ? 3.3 : 1.2, 0.12, true);
            if (e + 1 < code.size())
                add(0.85, 0.12, false);
            else if (c + 1 < codes.size() && !codes[c + 1].empty())
                add(3, 0.25, false);
        }
    }
    return segments;
}

// Keys the segments into one over on the run's state; returns the decoded operatorText.
std::string keyedOver(Run& run, const std::vector<app::KeySegment>& schedule) {
    struct Edge {
        double at;
        bool down;
    };
    std::vector<Edge> edges;
    double at = machine::now() + 0.05;
    for (const app::KeySegment& segment : schedule) {
        edges.push_back({at, segment.down});
        at += segment.seconds;
    }
    edges.push_back({at, false});
    std::size_t next = 0;
    bool down = false;
    machine::setPortReader([&] {
        for (; next < edges.size() && edges[next].at <= machine::now(); ++next) down = edges[next].down;
        return down ? machine::idleKeyLines & ~machine::printerKeyLine : machine::idleKeyLines;
    });
    readOperatorOver(run.s);
    machine::setPortReader(nullptr);
    return run.s.operatorText;
}

// The dot length of the shipped record (temp.qso), 20 WPM on a tick of 0.8 ms.
constexpr int shippedDotTicks = 75;

int handDotTicks(double wpm) {
    return static_cast<int>(std::lround(platform::dotSeconds(wpm) / secondsPerTick));
}

struct Decoder {
    const char* name;
    std::function<void(CoreState&)> choose;
};

const std::vector<Decoder>& decoders() {
    static const std::vector<Decoder> all = {
        {"classic", [](CoreState&) {}},
        {"adaptive",
         [](CoreState& s) {
             s.classicDecoder = false;
             s.wordGapFactor = defaultWordGapFactor(s);
         }},
    };
    return all;
}

// How a hand keys: the schedule of one over, by seed.
using Hand = std::function<std::vector<app::KeySegment>(std::uint64_t seed)>;

struct Trial {
    Hand hand;
    int startDotTicks;  // keyDotTicks before the first over
    int overs = 1;      // overs in a row by the hand; the error rate is the last one's
};

// Character error rate (edit distance / characters) of the trial's last over over the seeds.
double errorRate(const Decoder& decoder, const Trial& trial, const std::string& expected) {
    std::size_t errors = 0;
    for (int seed = 1; seed <= seeds; ++seed) {
        Run run;
        decoder.choose(run.s);
        run.s.keyDotTicks = trial.startDotTicks;
        std::string text;
        for (int over = 0; over < trial.overs; ++over)
            text = keyedOver(run, trial.hand(static_cast<std::uint64_t>(seed + over * seeds)));
        errors += hands::editDistance(expected, text);
    }
    return 100.0 * static_cast<double>(errors) / static_cast<double>(expected.size() * seeds);
}

// One row: a cell per column, each decoder's figure side by side.
void row(const char* label, const std::vector<Trial>& cells, const std::string& expected) {
    std::printf("  %-10s", label);
    for (const Trial& trial : cells) {
        std::printf(" ");
        for (const Decoder& decoder : decoders()) std::printf(" %8.2f", errorRate(decoder, trial, expected));
    }
    std::printf("\n");
}

void header(const char* label, const std::vector<std::string>& columns) {
    std::printf("  %-10s", label);
    const int width = 9 * static_cast<int>(decoders().size());
    for (const std::string& column : columns) std::printf(" %*s", width, column.c_str());
    std::printf("\n  %-10s", "");
    for (std::size_t i = 0; i < columns.size(); ++i) {
        std::printf(" ");
        for (const Decoder& decoder : decoders()) std::printf(" %8.8s", decoder.name);
    }
    std::printf("\n");
}

Hand plainHand(const std::vector<std::string>& codes, double wpm, double wordGap, double jitter) {
    return [&codes, wpm, wordGap, jitter](std::uint64_t seed) {
        return app::keyingSchedule(codes, {wpm, wordGap, jitter, seed});
    };
}

void decoderTable() {
    std::string error;
    const auto found = app::morseCodes(overText, error);
    if (!found) {
        std::printf("decoder: %s\n", error.c_str());
        return;
    }
    const std::vector<std::string>& codes = *found;
    const std::string expected = std::string(overText) + " ";
    std::printf(
        "Decoder: character error rate in %% (edit distance / characters) over %zu characters x %d seeds;\n",
        expected.size(), seeds);
    std::printf("  tick %.1f ms, default gap factors; each cell gives the decoders side by side\n",
                1000 * secondsPerTick);

    std::printf("\n Clean keying, keyDotTicks started at the hand's dot, by word gap in dots\n");
    header("WPM", {"gap 7", "gap 10", "gap 12"});
    for (double wpm : {5.0, 8.0, 12.0, 18.0, 25.0, 35.0, 40.0}) {
        std::vector<Trial> cells;
        for (double gap : {7.0, 10.0, 12.0})
            cells.push_back({plainHand(codes, wpm, gap, 0), handDotTicks(wpm)});
        row(std::to_string(static_cast<int>(wpm)).c_str(), cells, expected);
    }

    for (double gap : {7.0, 12.0}) {
        std::printf("\n Uneven hands at word gap %.0f, keyDotTicks started at the hand's dot\n", gap);
        header("WPM", {"10 %", "20 %", "30 %", "fist"});
        for (double wpm : {12.0, 18.0, 25.0, 35.0}) {
            std::vector<Trial> cells;
            for (double jitter : {10.0, 20.0, 30.0})
                cells.push_back({plainHand(codes, wpm, gap, jitter), handDotTicks(wpm)});
            cells.push_back(
                {[&codes, wpm, gap](std::uint64_t seed) { return fistSchedule(codes, wpm, gap, seed); },
                 handDotTicks(wpm)});
            row(std::to_string(static_cast<int>(wpm)).c_str(), cells, expected);
        }
    }

    std::printf("\n Cold start: keyDotTicks %d (the shipped record) before the first over\n",
                shippedDotTicks);
    header("WPM", {"gap 7 clean", "gap 12 10 %", "2nd over"});
    for (double wpm : {5.0, 8.0, 12.0, 20.0, 30.0, 35.0, 40.0}) {
        row(std::to_string(static_cast<int>(wpm)).c_str(),
            {{plainHand(codes, wpm, 7, 0), shippedDotTicks},
             {plainHand(codes, wpm, 12, 10), shippedDotTicks},
             {plainHand(codes, wpm, 12, 10), shippedDotTicks, 2}},
            expected);
    }
}

// ---- 3. Human hands ----

// The corpus's speeds and how many operators of each kind key at each.
constexpr double handSpeeds[] = {8, 13, 20, 28, 40};
constexpr int handTrials = 20;

const char* const dxCalls[] = {"JA1ZZZ", "7K4QOB", "W6ABC", "VK2XYZ", "JR3WXY", "DL1AB", "JH7OPQ", "8J1RL"};
constexpr const char* ownCall = "JH1XYZ";

std::string replaced(std::string text, const std::string& dx) {
    for (std::size_t at; (at = text.find("{DX}")) != std::string::npos;) text.replace(at, 4, dx);
    for (std::size_t at; (at = text.find("{OP}")) != std::string::npos;) text.replace(at, 4, ownCall);
    return text;
}

// Overs of an English contact, for the error rate.
const char* const contactOvers[] = {
    "{DX} DE {OP} {OP} K",
    "R R {DX} DE {OP} GM TNX FER CALL UR RST 599 5NN NAME HIRO QTH TOKYO HW? K",
    "{DX} DE {OP} R TNX RPRT RIG FT710 100W ANT 3EL YAGI WX FINE 22C K",
    "{DX} DE {OP} QTH? K",
};

// The blanks of the decoded text as the reader of the screen sees them: one between words.
std::string tidied(const std::string& text) {
    std::string out;
    for (char c : text)
        if (c != ' ' || (!out.empty() && out.back() != ' ')) out += c;
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

std::string lettersOnly(const std::string& text) {
    std::string out;
    for (char c : text)
        if (c != ' ') out += c;
    return out;
}

// Keys the hand's over into the run, a straight key or bug on the key line, paddles on the
// serial lines through the keyer; the over read, and whether it ended by silence.
struct ReadOver {
    std::string text;
    bool bySilence;
};

ReadOver handOver(Run& run, const hands::Operator& o, const std::vector<app::KeySegment>& schedule) {
    struct Edge {
        double at;
        bool down;
        bool dah;
    };
    std::vector<Edge> edges;
    double at = machine::now() + 0.05;
    for (const app::KeySegment& segment : schedule) {
        edges.push_back({at, segment.down, segment.dah});
        at += segment.seconds;
    }
    edges.push_back({at, false, false});
    std::size_t next = 0;
    bool down = false, dah = false;
    const bool paddles = o.kind == hands::Kind::paddles;
    machine::setPortReader([&] {
        for (; next < edges.size() && edges[next].at <= machine::now(); ++next) {
            down = edges[next].down;
            dah = edges[next].dah;
        }
        if (!down) return machine::idleKeyLines;
        if (paddles) return machine::idleKeyLines & ~(dah ? machine::ctsLine : machine::dsrLine);
        return machine::idleKeyLines & ~machine::printerKeyLine;
    });
    readOperatorOver(run.s);
    machine::setPortReader(nullptr);
    return {run.s.operatorText, run.s.overEnded};
}

struct HandFigures {
    std::size_t characters = 0, errors = 0;
    std::size_t letters = 0, letterErrors = 0;
    int firstCallsAnswered = 0, contactsCompleted = 0, contacts = 0;
    double readSeconds = 0;
    std::size_t presses = 0;
};

void chooseHand(Run& run, const Decoder& decoder, const hands::Operator& o, double wpm,
                const std::string& dx) {
    decoder.choose(run.s);
    run.s.operatorCall = ownCall;
    run.s.station.dxCall = dx;
    machine::KeyerSettings keyer;
    if (o.kind == hands::Kind::paddles) {
        keyer.mode = machine::KeyMode::iambicB;
        keyer.wpm = wpm;
    }
    machine::setKeyerSettings(keyer);
}

// The reading time of one over, on the process's CPU clock, per press keyed.
ReadOver timedOver(Run& run, const hands::Operator& o, const std::vector<app::KeySegment>& schedule,
                   HandFigures& f) {
    const double start = cpuSeconds();
    ReadOver read = handOver(run, o, schedule);
    f.readSeconds += cpuSeconds() - start;
    for (const app::KeySegment& segment : schedule) f.presses += segment.down;
    return read;
}

// BENCH_SHOW=gaps: under each over shown, its presses and the gaps between them in dot lengths
// as the whole reading takes them: (element) letter [word].
void showGaps(const CoreState& s) {
    if (std::string(std::getenv("BENCH_SHOW")) != "gaps") return;
    const WholeReading w = wholeReading(s.keyReader);
    std::fprintf(stderr, "  letter gap %.2f, word gap %.2f\n  ", w.charGap, w.wordGap);
    for (std::size_t i = 0; i < w.elements.size(); ++i) {
        std::fprintf(stderr, "%c", w.elements[i]);
        if (i >= w.gaps.size()) continue;
        const char* format = w.gaps[i] < w.charGap ? "(%.1f)" : w.gaps[i] < w.wordGap ? " %.1f " : " [%.1f] ";
        std::fprintf(stderr, format, w.gaps[i]);
    }
    std::fprintf(stderr, "\n");
}

// A contact as the game's station judges it: the call over answered (up to three QRZ?, each
// answered by the call again), then the report, a question and the 73, each over ended by its
// sign, not by the silence limit, within three tries.
void contactTrial(const Decoder& decoder, const hands::Operator& o, double wpm, hands::Draw& d,
                  const std::string& dx, HandFigures& f) {
    Run run;
    chooseHand(run, decoder, o, wpm, dx);
    run.s.keyDotTicks = shippedDotTicks;
    ++f.contacts;
    CallAnswer answer = CallAnswer::silence;
    for (int qrz = 0; qrz <= maxQrzReplies; ++qrz) {
        const ReadOver read = timedOver(run, o, hands::keyOver(o, replaced(contactOvers[0], dx), wpm, d), f);
        std::string over = read.text;
        over.erase(0, over.find_first_not_of(' '));
        const OverCalls calls = extractCalls(over);
        answer = answerToCall(over, calls, {dx, ownCall, false, qrz});
        if (qrz == 0 && answer == CallAnswer::startContact) ++f.firstCallsAnswered;
        if (std::getenv("BENCH_SHOW") && !run.s.classicDecoder && qrz == 0 &&
            answer != CallAnswer::startContact) {
            std::fprintf(stderr, "call %s %.0f\n  %s\n", hands::kinds[static_cast<int>(o.kind)].name, wpm,
                         read.text.c_str());
            showGaps(run.s);
        }
        if (answer != CallAnswer::askAgain) break;
    }
    if (answer != CallAnswer::startContact) return;
    for (const char* text : {"R R {DX} DE {OP} UR RST 599 5NN NAME HIRO QTH TOKYO K", "{DX} DE {OP} QTH? K",
                             "{DX} DE {OP} TNX FB QSO 73 E E"}) {
        bool ended = false;
        for (int tries = 0; tries < 3 && !ended; ++tries) {
            const ReadOver read = timedOver(run, o, hands::keyOver(o, replaced(text, dx), wpm, d), f);
            ended = !read.bySilence;
            if (std::getenv("BENCH_SHOW") && !run.s.classicDecoder && !ended) {
                std::fprintf(stderr, "unended %s %.0f\n  %s\n", hands::kinds[static_cast<int>(o.kind)].name,
                             wpm, read.text.c_str());
                showGaps(run.s);
            }
        }
        if (!ended) return;
    }
    ++f.contactsCompleted;
}

HandFigures handFigures(const Decoder& decoder, hands::Kind kind, double wpm) {
    HandFigures f;
    for (int trial = 0; trial < handTrials; ++trial) {
        hands::Draw d{static_cast<std::uint64_t>(1000 * static_cast<int>(kind) + 37 * trial + 1) *
                          2654435761ULL +
                      static_cast<std::uint64_t>(wpm)};
        const hands::Operator o = hands::drawOperator(kind, d);
        const std::string dx = dxCalls[trial % std::size(dxCalls)];
        {
            Run run;
            chooseHand(run, decoder, o, wpm, dx);
            run.s.keyDotTicks = handDotTicks(wpm);
            const std::string expected = replaced(contactOvers[trial % std::size(contactOvers)], dx);
            const std::string read = tidied(timedOver(run, o, hands::keyOver(o, expected, wpm, d), f).text);
            f.characters += expected.size();
            f.errors += hands::editDistance(expected, read);
            if (std::getenv("BENCH_SHOW") && !run.s.classicDecoder &&
                hands::editDistance(expected, read) > 0) {
                std::fprintf(stderr, "%s %.0f\n  %s\n  %s\n", hands::kinds[static_cast<int>(kind)].name, wpm,
                             expected.c_str(), read.c_str());
                showGaps(run.s);
            }
            f.letters += lettersOnly(expected).size();
            f.letterErrors += hands::editDistance(lettersOnly(expected), lettersOnly(read));
        }
        contactTrial(decoder, o, wpm, d, dx, f);
    }
    machine::setKeyerSettings({});
    return f;
}

double percent(double part, double whole) { return whole > 0 ? 100 * part / whole : 0; }

void handsTable() {
    std::printf(
        "Human hands: %d operators of each kind at each speed (tick %.1f ms). CER: edit distance against\n"
        "the over keyed, blanks tidied, in %% with blanks (letters only); over 1: the station answers the\n"
        "first call over; QSO: the contact completed (from the shipped record's dot length)\n",
        handTrials, 1000 * secondsPerTick);
    for (const Decoder& decoder : decoders()) {
        std::printf("\n %s decoder\n  %-8s", decoder.name, "hand");
        for (double wpm : handSpeeds) std::printf(" %7.0f WPM: CER  over 1  QSO", wpm);
        std::printf("  |  all: CER  over 1  QSO  CPU us/press\n");
        for (const hands::KindName& k : hands::kinds) {
            std::printf("  %-8s", k.name);
            HandFigures all;
            for (double wpm : handSpeeds) {
                const HandFigures f = handFigures(decoder, k.kind, wpm);
                std::printf(" %5.1f (%4.1f) %4.0f%% %4.0f%%", percent(f.errors, f.characters),
                            percent(f.letterErrors, f.letters), percent(f.firstCallsAnswered, f.contacts),
                            percent(f.contactsCompleted, f.contacts));
                all.characters += f.characters;
                all.errors += f.errors;
                all.letters += f.letters;
                all.letterErrors += f.letterErrors;
                all.firstCallsAnswered += f.firstCallsAnswered;
                all.contactsCompleted += f.contactsCompleted;
                all.contacts += f.contacts;
                all.readSeconds += f.readSeconds;
                all.presses += f.presses;
            }
            std::printf("  |  %5.1f (%4.1f) %4.0f%% %4.0f%%  %6.1f\n", percent(all.errors, all.characters),
                        percent(all.letterErrors, all.letters), percent(all.firstCallsAnswered, all.contacts),
                        percent(all.contactsCompleted, all.contacts),
                        1e6 * all.readSeconds / static_cast<double>(std::max<std::size_t>(all.presses, 1)));
        }
    }
}

// ---- 4. Key sampling on the real clock ----

// The key's line as a keying thread sets it: a line history, read as the serial key's is,
// either polled on every reading (the ticks wake on time) or watched (the thread wakes the
// machine at each change, and ticks may run late). Every reading is kept.
struct RealClockPort {
    machine::LineHistory history{machine::idleKeyLines};
    std::vector<std::pair<double, bool>> readings;  // [machine seconds] the time read for, down

    void attach(bool watched) {
        readings.clear();
        readings.reserve(8192);
        const auto read = [this](double t) {
            const int status = history.statusAt(t);
            readings.emplace_back(t, status != machine::idleKeyLines);
            return status;
        };
        if (watched)
            machine::setWatchedPort({read, [] { return true; }});
        else
            machine::setPortReader([read] { return read(machine::now()); });
    }
};

struct Usage {
    double wall;
    double cpu;
    ThreadUsage thread;
};

template <typename F>
Usage measured(F&& run) {
    const double wallStart = machine::now();
    const double cpuStart = cpuSeconds();
    const ThreadUsage threadStart = threadUsage();
    run();
    const ThreadUsage threadEnd = threadUsage();
    return {machine::now() - wallStart,
            cpuSeconds() - cpuStart,
            {threadEnd.cpuSeconds - threadStart.cpuSeconds, threadEnd.sleeps - threadStart.sleeps}};
}

void printUsage(const Usage& u, std::size_t ticks) {
    std::printf("    CPU %.1f %% of one core; the sampling thread %.1f %%, %.3f sleeps a tick\n",
                100 * u.cpu / u.wall, 100 * u.thread.cpuSeconds / u.wall,
                static_cast<double>(u.thread.sleeps) / static_cast<double>(ticks));
}

// An over of silence: it ends after a known count of ticks (blanks at 2 and 10 dot lengths,
// then one every 3, and the tick after the 101st).
void silentOver(RealClockPort& port) {
    auto state = std::make_unique<CoreState>();
    CoreState& s = *state;
    s.data = &morseTables();
    s.loopCalibration = shippedLoopCalibration;
    s.keyIdleStatus = platform::readKeyPort();
    s.keyDotTicks = 10;
    const long ticks = 10 * 10 + 99 * 3 * 10 + 1;
    port.readings.clear();
    const Usage u = measured([&s] { readOperatorOver(s); });
    std::vector<double> periods;
    for (std::size_t i = 1; i < port.readings.size(); ++i)
        periods.push_back(1000 * (port.readings[i].first - port.readings[i - 1].first));
    std::sort(periods.begin(), periods.end());
    double sum = 0;
    for (double p : periods) sum += p;
    const auto at = [&periods](double q) {
        return periods[static_cast<std::size_t>(q * (periods.size() - 1))];
    };
    std::printf("  an over of silence: %zu ticks (%ld expected) in %.3f s\n", port.readings.size(), ticks,
                u.wall);
    std::printf("    tick ms (the times read for): mean %.4f  median %.4f  1 %% %.4f  99 %% %.4f  max %.4f\n",
                sum / periods.size(), at(0.5), at(0.01), at(0.99), periods.back());
    printUsage(u, port.readings.size());
}

// "PARIS" at 20 WPM keyed by a thread on the real clock while the machine samples: each
// press's count of ticks against its length on the clock the thread keyed by.
void keyedWord(RealClockPort& port, machine::Backend& backend) {
    const std::string code = ".--. .- .-. .. ...";
    constexpr double dot = 0.060;
    constexpr long ticks = 4000;
    std::vector<std::pair<double, double>> presses;  // [machine seconds] down, up
    const int idle = platform::readKeyPort();
    port.readings.clear();
    const double start = machine::now() + 0.1;
    std::thread hand([&] {
        double t = start;
        const auto until = [&backend](double at) {
            while (backend.now() < at)
                std::this_thread::sleep_for(std::chrono::duration<double>(at - backend.now()));
        };
        for (std::size_t i = 0; i < code.size(); ++i) {
            if (code[i] == ' ') {
                t += 2 * dot;
                continue;
            }
            until(t);
            const double down = backend.now();
            port.history.record(down, machine::idleKeyLines & ~machine::dsrLine);
            backend.wake();
            until(t += (code[i] == '-' ? 3 : 1) * dot);
            const double up = backend.now();
            port.history.record(up, machine::idleKeyLines);
            backend.wake();
            presses.emplace_back(down, up);
            t += dot;
        }
    });
    const Usage u = measured([idle] {
        for (long i = 0; i < ticks; ++i) {
            platform::keySamplingLoop(4);
            platform::keyIsDown(idle);
            platform::pollKey();
        }
    });
    hand.join();
    // Runs of readings down are the presses as sampled.
    std::vector<long> counted;
    bool wasDown = false;
    for (const auto& [t, down] : port.readings) {
        if (down && !wasDown) counted.push_back(0);
        if (down) ++counted.back();
        wasDown = down;
    }
    double worst = 0;
    double sum = 0;
    for (std::size_t i = 0; i < std::min(counted.size(), presses.size()); ++i) {
        const double error =
            static_cast<double>(counted[i]) - (presses[i].second - presses[i].first) / secondsPerTick;
        worst = std::max(worst, std::abs(error));
        sum += std::abs(error);
    }
    std::printf(
        "  PARIS at 20 WPM keyed by a thread: %zu presses sampled of %zu keyed; ticks counted "
        "against the length keyed: mean error %.2f, worst %.2f ticks\n",
        counted.size(), presses.size(), counted.empty() ? 0 : sum / static_cast<double>(counted.size()),
        worst);
    printUsage(u, ticks);
}

// What the game's three usual states cost beside a program that only waits for the window's
// events with the same audio device open, measured one after the other in this run.
constexpr double cpuCaseSeconds = 10;

std::unique_ptr<CoreState> panelState() {
    auto state = std::make_unique<CoreState>();
    state->data = &morseTables();
    state->soundMode = 3;
    state->toneFrequency = 700;
    state->sendDotUnit = 1000;
    state->loopCalibration = shippedLoopCalibration;
    state->keyIdleStatus = platform::readKeyPort();
    state->keyDotTicks = static_cast<int>(std::lround(platform::dotSeconds(20) / secondsPerTick));
    return state;
}

// The keying of an over at 20 WPM from a thread on the real clock, into the watched port.
void keyOverFromThread(RealClockPort& port, machine::Backend& backend, const std::string& text) {
    std::string error;
    const auto codes = app::morseCodes(text, error);
    double t = backend.now() + 0.2;
    for (const app::KeySegment& segment : app::keyingSchedule(*codes, {20, 7, 0, 1})) {
        while (backend.now() < t)
            std::this_thread::sleep_for(std::chrono::duration<double>(t - backend.now()));
        port.history.record(backend.now(),
                            segment.down ? machine::idleKeyLines & ~machine::dsrLine : machine::idleKeyLines);
        backend.wake();
        t += segment.seconds;
    }
    port.history.record(backend.now(), machine::idleKeyLines);
    backend.wake();
}

void cpuTable(RealClockPort& port, machine::Backend& backend) {
    std::printf(" CPU of one core, %.0f s each, against waiting for the window's events alone:\n",
                cpuCaseSeconds);
    const Usage waiting = measured([&backend] {
        const double end = machine::now() + cpuCaseSeconds;
        while (machine::now() < end) backend.waitForInput(end);
    });
    const auto row = [&waiting](const char* what, const Usage& u) {
        std::printf("  %-34s %6.2f %%  ratio %5.2f  (the game thread %.2f %%, %.0f sleeps a second)\n", what,
                    100 * u.cpu / u.wall, (u.cpu / u.wall) / (waiting.cpu / waiting.wall),
                    100 * u.thread.cpuSeconds / u.wall, static_cast<double>(u.thread.sleeps) / u.wall);
    };
    row("waiting alone (the reference)", waiting);
    auto state = panelState();
    CoreState& s = *state;
    // Idle: the listening loop's receiver noise and key poll.
    row("idle (listening)", measured([&s] {
            const double end = machine::now() + cpuCaseSeconds;
            while (machine::now() < end) {
                platform::pollKey();
                platform::keyIsDown(s.keyIdleStatus);
                platform::receiverNoise(60, 0.1);
                platform::receiverNoise(50, 0.1);
            }
        }));
    // A station sending, the meter's needle following each element.
    row("a station sending (needle shown)", measured([&s] {
            const double end = machine::now() + cpuCaseSeconds;
            while (machine::now() < end) sendMorse(s, "CQ CQ CQ DE JA1ZZZ JA1ZZZ K ");
        }));
    // Keying: overs at 20 WPM, decoded and shown.
    port.attach(true);
    row("keying at 20 WPM (decoded)", measured([&] {
            const double end = machine::now() + cpuCaseSeconds;
            while (machine::now() < end) {
                std::thread hand([&] { keyOverFromThread(port, backend, "CQ CQ DE JA1ZZZ JA1ZZZ K"); });
                readOperatorOver(s);
                hand.join();
            }
        }));
}

void realClockTable(bool cpuOnly) {
    const bool display = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
    if (!display) setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const auto backend = machine::makeSdlBackend({});
    machine::start(*backend, {});
    std::printf("\nKey sampling on the real clock (video driver %s), counted loop %.3f ms a tick\n",
                std::getenv("SDL_VIDEODRIVER") ? std::getenv("SDL_VIDEODRIVER") : "of the display",
                1000 * secondsPerTick);
    // What the process costs with the sound running and nothing sampled, for comparison.
    machine::waitUntil(machine::now() + 0.5);  // the window settled
    const Usage idle = measured([] { machine::waitUntil(machine::now() + 2.5); });
    std::printf(" Waiting, nothing sampled: CPU %.1f %% of one core; the waiting thread %.1f %%\n",
                100 * idle.cpu / idle.wall, 100 * idle.thread.cpuSeconds / idle.wall);
    RealClockPort port;
    for (bool watched : {false, true}) {
        if (cpuOnly) continue;
        std::printf(watched
                        ? " Watched port (a serial key's watcher thread, the keyboard): ticks may run late\n"
                        : " Polled port: every tick wakes on time\n");
        port.attach(watched);
        silentOver(port);
        keyedWord(port, *backend);
    }
    cpuTable(port, *backend);
    machine::setPortReader(nullptr);
    machine::stop();
}

}  // namespace

int main(int argc, char** argv) {
    try {
        const std::string first = argc > 1 ? argv[1] : "";
        if (first == "--decoder") {
            decoderTable();
            return 0;
        }
        if (first == "--hands") {
            handsTable();
            return 0;
        }
        if (first == "--cpu") {
            realClockTable(true);
            return 0;
        }
        senderTable(first);
        decoderTable();
        handsTable();
        realClockTable(false);
    } catch (const platform::FatalError& e) {
        std::fprintf(stderr, "bench_morse: %s\n", e.what());
        return 1;
    }
    return 0;
}
