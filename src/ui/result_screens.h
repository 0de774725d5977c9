// The F6, F7 and F8 tables of what has been worked, band by band: countries, CQ zones and ITU
// zones. Each takes the whole screen a page at a time and rebuilds the main screen after.
#pragma once

struct CoreState;

void showCountryResults(CoreState& s);
void showCqZoneResults(CoreState& s);
void showItuZoneResults(CoreState& s);
