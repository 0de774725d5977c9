// Listening practice: when the DX station's CQ stays unanswered, a second station may call
// it, and the two hold a whole contact while the operator listens. Nothing is counted.
#pragma once

#include <string>

struct CoreState;

// Run by the listening loop while two CQs went unanswered. Starts only when the clock's
// seconds end in 8 or 9 and the draw finds a second station; a dial step ends it.
void twoStationContact(CoreState& s);

// The last words of the second station and of the DX station, by the clock's seconds.
std::string secondStationClosing(int seconds, bool wabun);
std::string dxStationClosing(int seconds, bool wabun);
// Record 1 .. count - 1 of the wabun conversations for a random number in [0, 1): the last
// record is never chosen, and with one or two records it is always the first.
int conversationRecord(double random, int count);
