// Counting finished contacts into the worked tables and the current band's totals.
#pragma once

struct CoreState;

// Counts the contact with the station dxCountry on the current band (in memory only) and
// refreshes the status fields.
void countContact(CoreState& s);
// dxccCount, cqCount and ituCount for bandIndex.
void recountWorked(CoreState& s);
