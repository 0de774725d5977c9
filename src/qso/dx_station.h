// The station on the dial frequency: its CQ every few seconds, its answer to a call, and the
// common beginning and end of every contact with it.
#pragma once

struct CoreState;

// The timer's handler, also run at once for a newly placed station: refreshes the clock, then
// the station (if any) calls CQ at its own pitch. A retune during the CQ drops the station.
void dxCqTick(CoreState& s);
// The key went down (or F3) with a station on the frequency: reads the operator's call and
// answers it, through the whole contact when the call was right.
void answerCall(CoreState& s);
// Shows the station on the status row and hands over to the exchange of the current mode.
void startContact(CoreState& s);
// After the station's closing: reads the operator's last over, counts the contact and marks
// the station as worked; it goes on calling CQ.
void finishContact(CoreState& s);
// After the station's can't-copy text: nothing is counted and the station stays silent on
// the frequency until something switches the timer on again.
void abandonContact(CoreState& s);
// The station now worked and its country on the status row.
void showContactStatus(CoreState& s);
// Blanks the status row's call and country.
void clearContactStatus(CoreState& s);
