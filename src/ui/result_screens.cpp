// The bands stand in columns from 3.5 to 28 MHz, that is band index 5 down to 1. A page waits
// for a key; E leaves at once.
#include "ui/result_screens.h"

#include <array>
#include <string>
#include <vector>

#include "platform/screen.h"
#include "platform/sound.h"
#include "screen/full_screen_page.h"
#include "screen/main_screen_layout.h"
#include "screen/page_reading.h"
#include "screen/texts.h"
#include "state/core_state.h"
#include "state/country_list.h"

namespace {

constexpr int tableTop = 4;
constexpr int tableBottom = 25;
constexpr int rowsPerPage = 20;
constexpr int greyTextColour = 7;

// The title at row 1 and the column heads at row 3; the table scrolls in rows 4-25 below.
void showHeads(const std::string& title, const std::string& heads) {
    platform::locate(1, 5);
    platform::printText(title, true);
    platform::locate(3, 1);
    platform::printText(heads, true);
    platform::setTextViewport(tableTop, tableBottom);
}

// Prints the prompt under a page and waits; true when the key was E. F1 and F2 stay live on
// the page and their speed field resets the text viewport, so the table's is set again
// before the next page.
bool endAfterPrompt(Text prompt) {
    platform::printText("", true);
    platform::printText(text(prompt));
    // The title and the heads are said at once, the rows as the arrows reach them.
    PageReader reader(screenRows(pageTopRow, pageBottomRow), 2);
    platform::readOut(text(prompt));
    const std::string key = waitForKeyReading(reader);
    platform::setTextViewport(tableTop, tableBottom);
    platform::clearScreen(2);
    return key == "e" || key == "E";
}

template <typename Table>
void appendBandCounts(std::vector<platform::UsingValue>& values, const Table& table, int k) {
    for (int band = bandCount; band >= 1; --band) values.emplace_back(double(table[band][k]));
}

// As a print tab: on to the column, or to it on the next row when the text has passed it.
void tabTo(int column) {
    if (platform::cursorColumn() > column) platform::printText("", true);
    platform::locate(platform::cursorRow(), column);
}

struct CountryTotals {
    std::array<int, bandCount + 1> perBand{};  // countries worked, by band index
    int overall = 0;                           // countries worked on any band
};

void printCountryRow(const CoreState& s, int index, CountryTotals& totals) {
    const int number = countryNumber(s, index);
    platform::printUsing(" ### ", {double(number)});
    tabTo(7);
    platform::printText(countryPrefix(s, index));
    tabTo(14);
    platform::printText(countryName(s, index));
    tabTo(43);
    std::vector<platform::UsingValue> values;
    appendBandCounts(values, s.dxccWorked, number);
    values.emplace_back(countryDifficulty(s, index));
    platform::printUsing(" ### ### ### ### ###   && ", values, true);

    int sum = 0;
    for (int band = 1; band <= bandCount; ++band) {
        const int count = s.dxccWorked[band][number];
        if (count >= 1) ++totals.perBand[band];
        sum += count;
    }
    if (sum >= 1) ++totals.overall;
}

void printCountryTotals(const CountryTotals& totals) {
    platform::printText("--------------------------------------------------------------------- DXCC --",
                        true);
    std::vector<platform::UsingValue> values;
    for (int band = bandCount; band >= 1; --band) values.emplace_back(double(totals.perBand[band]));
    values.emplace_back(double(totals.overall));
    platform::printUsing("      Total Country                        ### ### ### ### ###         ### ",
                         values, true);
}

// The two halves of a zone row: zone z on the left, zone z + 20 on the right.
template <typename Table>
void printZonePair(const char* format, const Table& table, int z) {
    std::vector<platform::UsingValue> values{double(z)};
    appendBandCounts(values, table, z);
    values.emplace_back(double(z + 20));
    appendBandCounts(values, table, z + 20);
    platform::printUsing(format, values, true);
}

}  // namespace

// Records that share a country number (consecutive in the list) make one row, under the
// first of them. The country list has no fixed length, so the pages run on until it ends,
// and the totals line always comes last.
void showCountryResults(CoreState& s) {
    openFullScreenPage(s);
    showHeads(text(Text::dxccTitle, {s.operatorCall}), text(Text::dxccHeads));
    // With no station on the dial no row is its country.
    const int stationCountry = s.station.dxCountry != 0 ? countryNumber(s, s.station.dxCountry) : -1;
    CountryTotals totals;
    int index = 0;
    for (bool listEnded = false; !listEnded;) {
        for (int row = 1; row <= rowsPerPage;) {
            ++index;
            platform::setTextColour(countryNumber(s, index) == stationCountry ? meterNeedleColour
                                                                              : normalTextColour);
            if (index > s.data->countryCount) {
                printCountryTotals(totals);
                listEnded = true;
                break;
            }
            if (countryNumber(s, index) == countryNumber(s, index - 1)) continue;
            printCountryRow(s, index, totals);
            ++row;
            platform::setTextColour(greyTextColour);
        }
        if (endAfterPrompt(Text::nextPagePrompt)) break;
    }
    platform::setTextColour(normalTextColour);
    closeFullScreenPage(s);
}

// Zones 1-20 on the left, 21-40 on the right, on one page.
void showCqZoneResults(CoreState& s) {
    openFullScreenPage(s);
    showHeads(text(Text::cqTitle),
              "CQ Zone MHz 3.5   7  14  21  28         CQ Zone MHz 3.5   7  14  21  28 ");
    for (int z = 1; z <= 20; ++z)
        printZonePair("    ###     ### ### ### ### ###             ###     ### ### ### ### ###", s.cqWorked,
                      z);
    endAfterPrompt(Text::lastPagePrompt);
    closeFullScreenPage(s);
}

// Three pages: zones 1-20 beside 21-40, 41-60 beside 61-80, and 81-90 alone.
void showItuZoneResults(CoreState& s) {
    openFullScreenPage(s);
    showHeads(text(Text::ituTitle),
              "ITU Zone MHz 3.5   7  14  21  28        ITU Zone MHz 3.5   7  14  21  28 ");
    for (int page = 0; page < 3; ++page) {
        for (int r = 1; r <= rowsPerPage; ++r) {
            const int z = 40 * page + r;
            if (z <= 80) {
                printZonePair("     ###     ### ### ### ### ###             ###     ### ### ### ### ###",
                              s.ituWorked, z);
            } else if (z <= ituZoneCount) {
                std::vector<platform::UsingValue> values{double(z)};
                appendBandCounts(values, s.ituWorked, z);
                platform::printUsing("     ###     ### ### ### ### ### ", values, true);
            } else {
                platform::printText("", true);
            }
        }
        if (endAfterPrompt(Text::nextPagePrompt)) break;
    }
    closeFullScreenPage(s);
}
