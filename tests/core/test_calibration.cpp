// The machine-speed check on the virtual clock, where a counted-loop pass takes 0.2 ms.
#include <gtest/gtest.h>

#include <memory>

#include "core/calibration.h"
#include "logbook/record_file.h"
#include "platform/files.h"
#include "state/core_state.h"
#include "support/test_machine.h"

struct SpeedCheckCase {
    const char* start;
};

class MachineSpeedCheck : public testing::TestWithParam<SpeedCheckCase> {};

// 2 x 5000 passes take 2 s, 4 x 5000 take 4 s: the check settles at 4 wherever in the minute
// it runs, also when the seconds field wraps from 59 to 0 during a measurement.
TEST_P(MachineSpeedCheck, SettlesAtFour) {
    TestMachine tm({.start = GetParam().start});
    auto s = std::make_unique<CoreState>();
    machineSpeedCheck(*s);
    EXPECT_EQ(s->loopCalibration, 4);
    EXPECT_NE(tm.screenText().find(" Now Checking Machine Speed **"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Minute, MachineSpeedCheck,
                         testing::Values(SpeedCheckCase{"2026-01-15 12:00:00"},
                                         SpeedCheckCase{"2026-01-15 12:00:57"},
                                         SpeedCheckCase{"2026-01-15 12:00:58"},
                                         SpeedCheckCase{"2026-01-15 23:59:59"}));

TEST(RecoverCalibration, ForgetsBothValuesAndGoesOn) {
    auto s = std::make_unique<CoreState>();
    s->speedTimer = 77935;
    s->loopCalibration = shippedLoopCalibration;
    EXPECT_EQ(recoverCalibration(*s, 62), platform::Resume::next);
    EXPECT_EQ(s->speedTimer, 0);
    EXPECT_EQ(s->loopCalibration, 0);
}
