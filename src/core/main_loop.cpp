// The listening loop: receiver noise, watching the key, replacing the station after a
// retune, letting a second station answer a CQ nobody answered, and asking for the call
// sign while none has been given.
#include "core/main_loop.h"

#include <string>
#include <tuple>
#include <utility>

#include "band/conditions.h"
#include "band/neighbour.h"
#include "band/propagation.h"
#include "band/receiver.h"
#include "core/calibration.h"
#include "core/transmit.h"
#include "logbook/contact_texts.h"
#include "logbook/disk_error.h"
#include "logbook/operator_file.h"
#include "logbook/record_file.h"
#include "logbook/record_name.h"
#include "logbook/worked.h"
#include "morse/sender.h"
#include "platform/files.h"
#include "platform/input.h"
#include "platform/run.h"
#include "platform/screen.h"
#include "platform/sound.h"
#include "qso/dx_station.h"
#include "qso/two_station.h"
#include "screen/main_screen.h"
#include "screen/main_screen_layout.h"
#include "screen/read_outs.h"
#include "screen/texts.h"
#include "state/core_state.h"
#include "state/station.h"

namespace {

// The receiver's rasp while the operator may key, and between the turns of the loop.
constexpr double listeningFlutterHz = 60;
constexpr double betweenTurnsFlutterHz = 50;

// After a retune somebody new is on the frequency in 7 cases of 10, and calls CQ at once.
// Kept quirk: a retune during that first CQ drops the station and the flag is cleared after
// it all the same, so the frequency then stays empty until the dial is turned again.
void pickNewStation(CoreState& s) {
    updateReceiverNoise(s);
    drawNeighbour(s);
    takeStationOffKeepingCountry(s.station);
    const int r = static_cast<int>(platform::random() * 10);
    if (r <= 6) {
        if (!newDxCall(s).empty()) {
            s.retuned = false;
            dxCqTick(s);
        }
    }
    s.retuned = false;
}

bool callSignMissing(const CoreState& s) { return !isOperatorCall(s.operatorCall); }

// What the function keys and the Morse key may change while the question waits.
struct Settings {
    long sendSpeedCpm;
    KeyTicks keyDotTicks;
    int bandIndex;
    // The mode with its record text: F4 twice leaves the mode but can turn a "" text into "N".
    std::pair<bool, std::string> wabunMode;
};

Settings settingsOf(const CoreState& s) {
    return {s.sendSpeedCpm, s.keyDotTicks, s.bandIndex, {s.wabunMode, s.wabunOffText}};
}

template <typename Value>
void keepIfChanged(Value& setting, const Value& before, const Value& now) {
    if (now != before) setting = now;
}

// A call that already has a record plays on with it: otherwise the next save would replace
// that record with the counts of temp.qso. Nothing has been counted yet, but what the user
// changed while the question waited and the calibrations measured in this run stay.
void readOwnRecord(CoreState& s, const Settings& atQuestion) {
    const Settings now = settingsOf(s);
    const double speedTimer = s.speedTimer;
    const int loopCalibration = s.loopCalibration;
    readRecord(s);
    keepIfChanged(s.sendSpeedCpm, atQuestion.sendSpeedCpm, now.sendSpeedCpm);
    keepIfChanged(s.keyDotTicks, atQuestion.keyDotTicks, now.keyDotTicks);
    keepIfChanged(s.bandIndex, atQuestion.bandIndex, now.bandIndex);
    if (now.wabunMode != atQuestion.wabunMode) std::tie(s.wabunMode, s.wabunOffText) = now.wabunMode;
    if (s.speedTimerMeasured) s.speedTimer = speedTimer;
    if (s.loopCalibrationMeasured) s.loopCalibration = loopCalibration;
    recountWorked(s);
}

// The row under the question, inside the text area: why the last answer was refused, or
// nothing.
void showRefusal(CoreState& s, const std::string& problem) {
    platform::locate(s.txRow + 1, s.txColumn);
    platform::printText(std::string(textAreaBlankColumns, ' '));
    platform::locate(s.txRow + 1, s.txColumn);
    platform::printText(problem);
}

// The question on its row with the last answer cleared away; the answer ends where the
// text area does, so that nothing typed runs over the frames or the rows below.
std::string callSignAnswer(CoreState& s) {
    homeTextCursor(s);
    platform::printText(std::string(textAreaBlankColumns, ' '));
    homeTextCursor(s);
    const int lastColumn = s.txColumn + textAreaBlankColumns - 1;
    return platform::readLine(text(Text::callSignQuestion), true, lastColumn);
}

// No station calls while the question is open: a CQ would home the cursor into the answer.
void askCallSign(CoreState& s) {
    platform::disableTimer();
    s.keyUpAwaited = true;
    const Settings atQuestion = settingsOf(s);
    std::string answer;
    for (;;) {
        answer = callSignAnswer(s);
        if (isOperatorCall(answer)) break;
        platform::readOut(operatorCallProblem(answer));
        // The call names the record file, so only a call that can be a file name is taken; a
        // wrong length is refused without a word.
        showRefusal(s, answer.size() < 4 || answer.size() > 8 ? "" : operatorCallProblem(answer));
    }
    s.operatorCall = answer;
    {
        // As in the menu, a failing write of the call is told and tried again.
        const platform::ScopedErrorHandler diskErrors(diskErrorHandler(s));
        writeOperatorFile(s.operatorCall, s.recordDrive, s.soundMode);
    }
    if (hasRecordFile(s)) readOwnRecord(s, atQuestion);
    setSendDotUnit(s);
    // The main screen goes on without the question: the text area is the operator's again.
    homeTextCursor(s);
    platform::printText(std::string(textAreaBlankColumns, ' '));
    showRefusal(s, "");
    homeTextCursor(s);
    drawKeyBarAndStatus(s);
    platform::enableTimer();
    readOutStatus(s);
}

}  // namespace

void mainLoop(CoreState& s) {
    for (;;) {
        platform::traceOperatorTurn();
        turnReceiverKnob(s, platform::pollKey());
        const bool keyDown = platform::keyIsDown(s.keyIdleStatus);
        if (!keyDown) s.keyUpAwaited = false;
        // Keying begun while the station called CQ is an over already under way; a press held
        // since a page or question is not, and would be read from its middle.
        if ((!keyDown || s.keyUpAwaited) && s.breakInTicks.empty())
            platform::receiverNoise(listeningFlutterHz, 0.1);
        else
            transmitKey(s);
        if (s.retuned) pickNewStation(s);
        if (s.station.unansweredCqCount >= 2) {
            beginContactTexts(s);
            twoStationContact(s);
            endContactTexts(s);
        }
        platform::receiverNoise(betweenTurnsFlutterHz, 0.1);
        if (callSignMissing(s)) askCallSign(s);
        if (s.speedTimer == 0) calibrateSendSpeed(s);
        if (s.loopCalibration == 0) machineSpeedCheck(s);
    }
}
