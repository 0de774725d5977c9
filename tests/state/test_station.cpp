// The ways the station on the frequency comes and goes each leave something different
// behind, and players know each: these pin what stays.
#include <gtest/gtest.h>

#include "state/station.h"

namespace {

// Checks what the functions that remove or replace a station leave in its fields. The starting
// station has all four fields filled, so a kept value can be told from a cleared one:
// dropStationCutShort keeps country 3 and the flag but resets the count from 2 to 0.
Station workedStation() { return {"DL1ABC", 3, true, 2}; }

struct Leaving {
    const char* name;
    void (*leave)(Station&);
    Station left;
};

TEST(Station, EachWayOffLeavesItsOwnFieldsBehind) {
    const Leaving ways[] = {
        {"takeStationOff", takeStationOff, {"", 0, false, 2}},
        {"takeStationOffKeepingCountry", takeStationOffKeepingCountry, {"", 3, false, 2}},
        {"dropStationCutShort", dropStationCutShort, {"", 3, true, 0}},
    };
    for (const Leaving& way : ways) {
        // The function changes the station in place, so each turn needs a fresh one.
        Station station = workedStation();
        way.leave(station);
        EXPECT_EQ(station.dxCall, way.left.dxCall) << way.name;
        EXPECT_EQ(station.dxCountry, way.left.dxCountry) << way.name;
        EXPECT_EQ(station.workedBefore, way.left.workedBefore) << way.name;
        EXPECT_EQ(station.unansweredCqCount, way.left.unansweredCqCount) << way.name;
    }
}

// The flag and the count still hold the previous station's values.
TEST(Station, ANewStationKeepsTheWorkedFlagAndTheCountOfCqs) {
    Station station = workedStation();
    putStationOn(station, "W1AW", 12);
    EXPECT_EQ(station.dxCall, "W1AW");
    EXPECT_EQ(station.dxCountry, 12);
    EXPECT_TRUE(station.workedBefore);
    EXPECT_EQ(station.unansweredCqCount, 2);
}

}  // namespace
