// Counting finished contacts into the worked tables and the current band's totals.
#pragma once

struct CoreState;

// Counts the contact with the station dxCountry on the current band (in memory only) and
// refreshes the status fields.
void countContact(CoreState& s);
// dxccCount, cqCount and ituCount for bandIndex. Whoever changes the tables or bandIndex
// calls it, so the status fields show the totals as they are.
void recountWorked(CoreState& s);
