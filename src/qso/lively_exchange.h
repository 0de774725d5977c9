// The contact as operators hold it on the air (--stations lively): the first over carries the
// report, the name and the QTH; each over answers what the operator sent and asked, now and
// then asks back or adds a line of ragchew; BK, SK, QRS, QRQ and AGN? work as on the air.
#pragma once

#include <string>

struct CoreState;

// Runs the whole contact after the pause of startContact, with callerCall the operator's call
// as the station copied it; ends in finishContact or abandonContact.
void livelyExchange(CoreState& s);

// The greeting by the station's own hour: GM from 4 to noon, GA to 17, GE to 23, then GN.
std::string livelyGreeting(int localHour);

// QRS anywhere in the operator's latest over slows the stations to the operator's speed (at
// least one step), QRQ speeds them up; the speed is shown.
void takeSpeedRequest(CoreState& s);

// The characters a minute of the operator's latest over, by its dot length; 0 when unknown.
double operatorCpm(const CoreState& s);
