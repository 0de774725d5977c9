// The listening loop: receiver noise, watching the key, replacing the station after a
// retune, letting a second station answer a CQ nobody answered, and asking for the call
// sign while none has been given.
#include <string>

#include "band/propagation.h"
#include "core/calibration.h"
#include "core/core_state.h"
#include "core/operator_file.h"
#include "core/startup.h"
#include "core/transmit.h"
#include "logbook/record_file.h"
#include "morse/sender.h"
#include "platform/platform.h"
#include "qso/dx_station.h"
#include "qso/two_station.h"
#include "ui/main_screen.h"

namespace {

// After a retune somebody new is on the frequency in 7 cases of 10, and calls CQ at once. A
// retune during that first CQ drops the station; the flag is cleared after it all the same,
// so the frequency then stays empty until the dial is turned again.
void pickNewStation(CoreState& s) {
    s.workedBefore.clear();
    s.dxCall.clear();
    const int r = static_cast<int>(platform::random() * 10);
    if (r <= 6) {
        s.dxCall = newDxCall(s);
        if (!s.dxCall.empty()) {
            s.retuned = false;
            dxCqTick(s);
        }
    }
    s.retuned = false;
}

bool callSignMissing(const CoreState& s) { return s.operatorCall.empty() || s.operatorCall == "temp"; }

// No station calls while the question is open: a CQ would home the cursor into the answer.
void askCallSign(CoreState& s) {
    platform::disableTimer();
    std::string answer;
    for (;;) {
        homeTextCursor(s);
        answer = platform::readLine(platform::sjis("  あなたのコールサインを入力してください "), true);
        if (answer.size() < 4 || answer.size() > 8) continue;
        // The call names the record file, so only a call that can be a file name is taken.
        const std::string problem = callSignProblem(answer);
        if (problem.empty()) break;
        platform::printText(problem);
    }
    s.operatorCall = answer;
    writeOperatorFile(s.operatorCall, s.recordDrive, s.soundMode);
    // A call that already has a record plays on with it: otherwise the next save would
    // replace that record with the counts of temp.qso. Nothing has been counted yet.
    readRecord(s);
    s.sendDotUnit = static_cast<int>(s.speedTimer / s.sendSpeedCpm);
    platform::locate(18, 1);
    platform::printText(s.blankLine);
    drawKeyBarAndStatus(s);
    platform::enableTimer();
}

}  // namespace

void mainLoop(CoreState& s) {
    for (;;) {
        platform::traceOperatorTurn();
        s.keyInput = platform::pollKey();
        if (!platform::keyIsDown(s.keyIdleStatus))
            platform::sound(60, 0.1);
        else
            transmitKey(s);
        if (s.retuned) pickNewStation(s);
        if (s.unansweredCqCount >= 2) twoStationContact(s);
        platform::sound(50, 0.1);
        if (callSignMissing(s)) askCallSign(s);
        if (s.speedTimer == 0) calibrateSendSpeed(s);
        if (s.loopCalibration == 0) machineSpeedCheck(s);
    }
}
