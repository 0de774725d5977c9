/*
 * Makes up another station working near the frequency and hands its whole sending to the platform
 * in advance, as a list of timed tones. drawNeighbour runs the chain: it picks a country and a
 * call, draws a signal and a hand, has neighbourTexts write the overs of each contact, and has
 * neighbourTones turn them into tones. It also leaves two values in s.conditions for
 * conditionsAfterDraw: the pitch of the station on the frequency and how far the neighbour is to
 * stand over it. All the draws come from the conditions' generator, so their order is part of the
 * result.
 */
#include "band/neighbour.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "band/conditions.h"
#include "platform/input.h"
#include "platform/run.h"
#include "platform/sound.h"
#include "state/clock_fields.h"
#include "state/core_state.h"
#include "state/country_list.h"

namespace {

constexpr int neighbourRounds = 2;
// How far from the station on the frequency a neighbour is heard.
constexpr double nearestNeighbourHz = 30, farthestNeighbourHz = 300;
constexpr double mostOverStationDb = 15;

char letter(const Draw& draw) { return static_cast<char>('A' + static_cast<int>(draw() * 26)); }

// A call of a country of the list: its prefix, a digit where the prefix has none, and two or
// three letters.
std::string neighbourCall(const CoreState& s, int record, const Draw& draw) {
    std::string call = countryPrefix(s, record);
    if (call.empty()) call = "DL";
    const bool digitInPrefix = std::isdigit(static_cast<unsigned char>(call.back())) != 0;
    const int digit = static_cast<int>(draw() * 9) + 1;
    const int letters = draw() < 0.5 ? 2 : 3;
    if (!digitInPrefix) call += static_cast<char>('0' + digit);
    for (int i = 0; i < letters; ++i) call += letter(draw);
    return call;
}

// Records count from 1: with 10 countries a draw of 0.25 gives 1 + 2 = 3. The min keeps a draw of
// 1 within the list. The list must not be empty, which drawNeighbour checks first.
int drawRecord(const CoreState& s, const Draw& draw) {
    return std::min(s.data->countryCount, 1 + static_cast<int>(draw() * s.data->countryCount));
}

const std::array<const char*, 8> names = {"JOHN", "HANS", "PETE", "BOB", "ALEX", "TOM", "MIKE", "KEN"};
const std::array<const char*, 4> reports = {"579", "599", "559", "589"};

template <typename List>
const char* pick(const List& list, const Draw& draw) {
    return list[std::min(list.size() - 1,
                         static_cast<std::size_t>(draw() * static_cast<double>(list.size())))];
}

}  // namespace

// Gives one contact from the neighbour's side only: two CQs, the report and the farewell. Each
// text carries the silence before it, so the partner's unheard over is nothing but the long pause
// of 20 to 40 s before the last one.
std::vector<NeighbourText> neighbourTexts(const std::string& call, const std::string& partner,
                                          const Draw& draw) {
    const std::string cq = "CQ CQ CQ DE " + call + " " + call + " " + call + " K";
    const std::string report = pick(reports, draw);
    const std::string name = pick(names, draw);
    std::vector<NeighbourText> texts;
    texts.push_back({2 + 6 * draw(), cq});
    texts.push_back({4 + 6 * draw(), cq});
    texts.push_back({3 + 3 * draw(), partner + " DE " + call + " GM TNX FER CALL UR RST " + report + " " +
                                         report + " NAME " + name + " " + name + " HW? " + partner + " DE " +
                                         call + " KN"});
    // The partner's over is too far away to be heard.
    texts.push_back({20 + 20 * draw(), "R R " + partner + " DE " + call + " TNX FER QSO 73 TU SK"});
    return texts;
}

std::vector<platform::NeighbourKeying::Tone> neighbourTones(const CoreState& s,
                                                            const std::vector<NeighbourText>& texts,
                                                            const Fist& fist, double wpm, const Draw& draw) {
    const double dotSeconds = platform::dotSeconds(wpm);
    std::vector<platform::NeighbourKeying::Tone> tones;
    // Runs on through all the texts, so each tone's start counts from the beginning of the first
    // pause and not from its own text.
    double at = 0;
    // One value for the whole sending, so the speed is not reset at each character or text.
    double wander = 0;
    for (const NeighbourText& t : texts) {
        at += t.pauseSeconds;
        for (std::size_t i = 0; i < t.text.size(); ++i) {
            // The standard spacing: the whole gap after a character, 7 units before a blank.
            if (t.text[i] == ' ') {
                // The gap of 7 after a character was added with that character, so a single blank
                // adds nothing. Only a blank at the start of a text or after another blank adds a
                // gap of its own.
                if (i == 0 || t.text[i - 1] == ' ') at += fistGapUnits(fist, 7, 1, draw) * dotSeconds;
                continue;
            }
            const Fist now = wanderedFist(fist, wander, draw);
            // The cast keeps a character above 127 from becoming a negative index.
            const auto& row = s.data->elementTable[static_cast<unsigned char>(t.text[i])];
            bool first = true;
            for (int slot = 1; slot <= 6; ++slot) {
                if (row[slot] == 0) continue;
                // The space goes before every element but the first, so none is left after the
                // last one, where the gap between characters takes over.
                if (!first) at += fistElementSpaceUnits(now, draw) * dotSeconds;
                first = false;
                const double length = fistElementUnits(now, row[slot], draw) * dotSeconds;
                tones.push_back({at, length});
                at += length;
            }
            const bool blankFollows = i + 1 < t.text.size() && t.text[i + 1] == ' ';
            at += fistGapUnits(now, blankFollows ? 7 : 3, 1, draw) * dotSeconds;
        }
    }
    return tones;
}

// Needs the band, the hour and the country list to be set. Every call replaces the neighbour
// before it, if only by silence.
void drawNeighbour(CoreState& s) {
    if (s.conditions.level == BandConditions::off) return;
    const ConditionsLevel& level = conditionsLevel(s.conditions.level);
    const Draw draw = platform::conditionsRandom;
    // The dial lands anywhere near the frequency: its station is heard off the listening pitch.
    s.conditions.frequencyPitchOffsetHz = pitchSpreadHz * (2 * draw() - 1);
    // Cleared before the early return; otherwise conditionsAfterDraw would go on setting a gain
    // for a neighbour that is gone.
    s.conditions.neighbourOverStationDb = 0;
    if (draw() >= level.neighbourChance || s.data->countryCount == 0) {
        platform::setNeighbour({});
        return;
    }
    const int record = drawRecord(s, draw);
    const std::string call = neighbourCall(s, record, draw);
    const double offsetHz =
        (draw() < 0.5 ? -1 : 1) * (nearestNeighbourHz + (farthestNeighbourHz - nearestNeighbourHz) * draw());
    const double wpm = 10 + 14 * draw();
    // Weaker or stronger than the station on the frequency: anywhere in the level's range.
    const int hour = jstHour(s);
    const double noise = noiseFactor(s.bandIndex, s.startMonth, hour);
    // The two offsets add up: with the station at +150 Hz and the neighbour 100 Hz below it, the
    // neighbour is heard at +50 Hz.
    const double pitchOffsetHz = s.conditions.frequencyPitchOffsetHz + offsetHz;
    // Half of them come in over the station on the frequency, once it is drawn.
    const double louder = draw(), overDb = draw();
    // 0 means that the neighbour keeps the gain drawn below; otherwise conditionsAfterDraw
    // replaces that gain once the station's own is known.
    s.conditions.neighbourOverStationDb = louder < 0.5 ? mostOverStationDb * overDb : 0;
    // The margin is a plain draw instead of openMargin, so the neighbour's country need not be
    // open on the band now.
    const StationSignal signal = drawStationSignal(s.conditions.level, radioPathTo(countryRegion(s, record)),
                                                   draw(), noise, pitchOffsetHz, draw);
    platform::NeighbourKeying keying;
    keying.path = signal.path;
    // It works one station and then, after a while, calls again and works another.
    std::vector<NeighbourText> texts;
    for (int round = 0; round < neighbourRounds; ++round) {
        const std::string partner = neighbourCall(s, drawRecord(s, draw), draw);
        std::vector<NeighbourText> contact = neighbourTexts(call, partner, draw);
        // Lengthens the pause before the second contact's first CQ from 2 to 8 s to between 32 and
        // 98 s. It must be done before the texts are copied into the list.
        if (round > 0) contact.front().pauseSeconds += 30 + 60 * draw();
        texts.insert(texts.end(), contact.begin(), contact.end());
    }
    // The neighbour keeps one hand and one speed, 10 to 24 WPM, through both contacts; only the
    // partner changes.
    keying.tones = neighbourTones(s, texts, signal.fist, wpm, draw);
    platform::setNeighbour(keying);

    char heading[160];
    std::snprintf(
        heading, sizeof heading,
        "neighbour %s from %+.0f Hz of the station at %+.0f Hz %.1f WPM SNR %.1f dB in 500 Hz fading K "
        "%.1f at %.2f Hz",
        call.c_str(), offsetHz, pitchOffsetHz, wpm, signal.snrDb, signal.path.riceK, signal.path.fadeHz);
    platform::traceBand(heading);
    // The traced pauses are those before each text, not times since the start.
    for (const NeighbourText& t : texts) {
        char when[64];
        std::snprintf(when, sizeof when, "neighbour sends after %.1f s: ", t.pauseSeconds);
        platform::traceBand(when + t.text);
    }
}
