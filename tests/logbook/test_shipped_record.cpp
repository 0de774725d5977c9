// The shipped temp.qso: the record a new call sign starts from, with both calibrations
// already what this machine measures, so that a first start does not wait for them.
#include <gtest/gtest.h>

#include "core/calibration.h"
#include "logbook/record_file.h"
#include "logbook/record_text.h"
#include "morse/sender.h"
#include "state/core_state.h"
#include "support/morse_tables.h"
#include "support/test_machine.h"

namespace {

class ShippedRecord : public ::testing::Test {
protected:
    TestMachine m;
    CoreState s;

    void SetUp() override {
        m.writeFile("temp.qso", shippedTempQso());
        s.operatorCall = "JA1ABC";
        s.recordDrive = "c";
        readRecord(s);
    }
};

}  // namespace

TEST_F(ShippedRecord, HoldsTheFirstStartValues) {
    EXPECT_EQ(s.sendSpeedCpm, 60);
    EXPECT_EQ(s.keyDotTicks, 75);
    EXPECT_EQ(s.bandIndex, 3);
    EXPECT_FALSE(s.wabunMode);
    EXPECT_EQ(s.wabunOffText, "N");
    EXPECT_EQ(s.speedTimer, 77935);
    EXPECT_EQ(s.loopCalibration, shippedLoopCalibration);
    EXPECT_EQ(s.dxccWorked, decltype(s.dxccWorked){});
    EXPECT_EQ(s.cqWorked, decltype(s.cqWorked){});
    EXPECT_EQ(s.ituWorked, decltype(s.ituWorked){});
    EXPECT_TRUE(s.unreadRecordFiles.empty());
}

TEST_F(ShippedRecord, IsExactlyWhatTheGameWritesForThoseValues) {
    saveRecord(s);
    EXPECT_EQ(m.readFile("JA1ABC.QSO"), shippedTempQso());
}

TEST_F(ShippedRecord, CalibrationsAreWhatThisMachineMeasures) {
    CoreState measured = s;
    measured.data = &builtMorseTables();
    calibrateSendSpeed(measured);
    machineSpeedCheck(measured);
    EXPECT_EQ(measured.speedTimer, s.speedTimer);
    EXPECT_EQ(measured.loopCalibration, s.loopCalibration);
}
