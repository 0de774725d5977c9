/*
 * Adds a finished contact to the three worked tables and derives the current band's totals from
 * them. The totals are counted anew, not incremented, so a second contact with the same country
 * leaves them as they were. The recount comes before the status fields are drawn, which would
 * otherwise show the old totals.
 */
#include "logbook/worked.h"

#include <algorithm>
#include <limits>

#include "screen/texts.h"
#include "state/bands.h"
#include "state/core_state.h"
#include "state/country_list.h"

namespace {

// A cell holds a 16-bit count; it stops at the ceiling instead of turning negative.
void addContact(std::int16_t& cell) {
    if (cell < std::numeric_limits<std::int16_t>::max()) ++cell;
}

template <typename Row>
int cellsAboveZero(const Row& row) {
    // Cell 0 is left out, as in the loops that read and save the record: a row of 5, 2, 0, 1 gives
    // 2.
    return static_cast<int>(std::count_if(row.begin() + 1, row.end(), [](std::int16_t c) { return c > 0; }));
}

}  // namespace

void countContact(CoreState& s) {
    addContact(s.dxccWorked.at(s.bandIndex).at(countryNumber(s, s.station.dxCountry)));
    addContact(s.cqWorked.at(s.bandIndex).at(countryCqZone(s, s.station.dxCountry)));
    addContact(s.ituWorked.at(s.bandIndex).at(countryItuZone(s, s.station.dxCountry)));
    recountWorked(s);
    s.screen->showWorkedCounts(s);
    s.screen->showAfterOperatorText(s, text(Text::contactCounted, {s.station.dxCall, bandOf(s.bandIndex).mhz,
                                                                   countryName(s, s.station.dxCountry)}));
    s.screen->showClock(s);
    s.screen->homeTextCursor(s);
}

void recountWorked(CoreState& s) {
    s.dxccCount = cellsAboveZero(s.dxccWorked.at(s.bandIndex));
    s.cqCount = cellsAboveZero(s.cqWorked.at(s.bandIndex));
    s.ituCount = cellsAboveZero(s.ituWorked.at(s.bandIndex));
}
