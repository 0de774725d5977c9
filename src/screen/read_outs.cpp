/*
 * Builds the sentences that tell a player what the main screen shows and hands them to
 * platform::readOut. The speaking functions ask the read-out mode first and build no text while it
 * is off. The wording comes from the text tables, so it follows the language of the run, and the
 * values are read from the state at the moment of the call. A caller must therefore update the
 * state before asking for a read-out of the change.
 */
#include "screen/read_outs.h"

#include <algorithm>

#include "platform/sound.h"
#include "screen/texts.h"
#include "state/bands.h"
#include "state/clock_fields.h"
#include "state/core_state.h"
#include "state/country_list.h"

namespace {

// The index is clamped to 1..bandCount before the lookup, so a bandIndex of 0 gives the facts of
// band 1 and one past the end those of the last band.
const BandFacts& bandNow(const CoreState& s) { return bandOf(std::clamp(s.bandIndex, 1, bandCount)); }

// The frequency depends on the band as well as the angle, so the same dialAngle reads differently
// after a band change.
std::string dialNow(const CoreState& s) { return dialFrequencyMhz(bandNow(s), s.dialAngle); }

// The caller decides whether the station may be named: readOutStation asks nothing about it, while
// statusReadOut looks at contactStatusShown first.
std::string stationText(const CoreState& s) {
    std::string said = text(Text::inQsoWith, {s.station.dxCall});
    // Drops the blanks that pad the text, so that the comma follows the last word: "LU5DBP in QSO
    // " becomes "LU5DBP in QSO". For a text of blanks alone the search gives npos, and npos + 1
    // wraps to 0, which empties the string.
    said.erase(said.find_last_not_of(' ') + 1);
    // Country 0 stands for no country here, and the text then ends after the call.
    if (s.station.dxCountry != 0) said += ", " + countryName(s, s.station.dxCountry);
    return said;
}

bool readOutsOn() { return platform::readOutMode() != platform::ReadOutMode::off; }

// Pads the minutes of the clock: 5 gives "05" and 12 stays "12". It expects n to be 0 or more.
std::string twoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

}  // namespace

void readOutStation(const CoreState& s) {
    if (readOutsOn()) platform::readOut(stationText(s));
}

// Speaks the dial's frequency along with the band, since a new band changes both.
void readOutBand(const CoreState& s) {
    if (!readOutsOn()) return;
    // The strings made for the values are temporaries seen through string_view; they last until
    // the end of the full expression, and text() has copied them by then.
    platform::readOut(text(Text::readOutBand, {bandNow(s).mhz}) + ", " +
                      text(Text::readOutDial, {dialNow(s)}));
}

void readOutDial(const CoreState& s) {
    if (readOutsOn()) platform::readOut(text(Text::readOutDial, {dialNow(s)}));
}

void readOutSendSpeed(const CoreState& s) {
    if (readOutsOn()) platform::readOut(text(Text::readOutSpeed, {std::to_string(s.sendSpeedCpm)}));
}

void readOutContactKind(const CoreState& s) {
    if (readOutsOn()) platform::readOut(text(s.wabunMode ? Text::readOutWabun : Text::readOutEnglish));
}

void readOutStatus(const CoreState& s) {
    if (readOutsOn()) platform::readOut(statusReadOut(s));
}

// Returns the text whatever the read-out mode is; the check for off is made in readOutStatus. The
// values go in the order of the marks in the text, band, dial, hour, minutes, and only the minutes
// are padded: hour 9 and minute 5 read "9:05".
std::string statusReadOut(const CoreState& s) {
    std::string said = text(Text::readOutStatus, {bandNow(s).mhz, dialNow(s), std::to_string(jstHour(s)),
                                                  twoDigits(clockMinutes())});
    // The stop is added here because stationText ends without one.
    if (s.contactStatusShown) said += " " + stationText(s) + ".";
    return said + " " +
           text(Text::readOutCounts,
                {std::to_string(s.dxccCount), std::to_string(s.cqCount), std::to_string(s.ituCount)});
}

// An over that is empty or holds only blanks counts as none and gets the text for no over. Like
// statusReadOut, it does not ask the read-out mode.
std::string lastOverReadOut(const CoreState& s) {
    const std::string& over = s.lastOver.decodedText;
    if (over.find_first_not_of(' ') == std::string::npos) return text(Text::readOutNoOver);
    return text(Text::readOutLastOver, {over});
}
