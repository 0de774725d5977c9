// What the read-outs say of the main screen for a player who cannot see it: the station once
// identified, the band and the dial after a change, the status and the last over on their
// keys. Each does nothing while read-outs are off.
#pragma once

#include <string>

struct CoreState;

// Its call spelt and its country, as the status row shows them.
void readOutStation(const CoreState& s);
void readOutBand(const CoreState& s);
void readOutDial(const CoreState& s);
// The stations' speed after F1 or F2, the kind of contact after F4.
void readOutSendSpeed(const CoreState& s);
void readOutContactKind(const CoreState& s);
// Band, dial, JST time, the station on the frequency when identified, the worked counts.
void readOutStatus(const CoreState& s);
std::string statusReadOut(const CoreState& s);
std::string lastOverReadOut(const CoreState& s);
