// Every item but quit ends in leaveMenu. Disk errors while a record or op.dat is written show
// their message and try again after a key; a record that is not there reads temp.qso.
#include "ui/menu.h"

#include <cmath>
#include <string_view>

#include "core/controls.h"
#include "core/core_state.h"
#include "core/operator_file.h"
#include "logbook/disk_error.h"
#include "logbook/problem_message.h"
#include "logbook/record_file.h"
#include "logbook/record_name.h"
#include "morse/key_sampling.h"
#include "morse/sender.h"
#include "platform/platform.h"
#include "ui/full_screen_page.h"
#include "ui/function_keys.h"
#include "ui/main_screen.h"
#include "ui/radio_panel.h"

namespace {

using platform::sjis;

// The sound mode op.dat is written with.
constexpr int standardSoundMode = 3;
// The largest dot length the record file keeps.
constexpr int keyDotTicksCeiling = 32767;

bool isYes(const std::string& answer) { return answer == "Y" || answer == "y"; }

void printAt(int row, int column, const std::string& text) {
    platform::locate(row, column);
    platform::printText(text);
}

std::string askAt(int row, int column, const std::string& prompt, bool questionMark) {
    platform::locate(row, column);
    return platform::readLine(prompt, questionMark);
}

// Before a call sign is given the record in memory is temp.qso's, where every new call's
// record starts; it is never saved over it. False when nothing was saved for that reason.
bool saveOperatorRecord(CoreState& s) {
    if (!isTemplateCall(s.operatorCall)) {
        saveRecord(s);
        return true;
    }
    showProblemAndWaitForKey({sjis("コールサインがまだ決まっていません"), sjis("交信記録は保存できません")});
    return false;
}

void installDiskErrorHandler(CoreState& s) {
    platform::setErrorHandler([&s](int code) { return diskErrorHandler(s, code); });
}

// Drive A stands for a directory; when it is missing no retry can help, so the operator is
// told where it should be and nothing is changed.
bool driveAReady() {
    if (platform::driveExists('a')) return true;
    showProblemAndWaitForKey(
        {sjis("ドライブＡのフォルダ ") + platform::driveDirectoryName('a') + sjis(" がありません"),
         sjis("何も変更しません")});
    return false;
}

// Asks at the row until the answer is acceptable (an empty answer when allowed); a refused
// one is reported at the foot of the screen and the question comes again on a cleared one.
std::string askCallSign(int row, const char* prompt, bool emptyAllowed, void (*redraw)()) {
    for (;;) {
        std::string call = askAt(row, 10, sjis(prompt), true);
        if (call.empty() && emptyAllowed) return call;
        const std::string problem = operatorCallProblem(call);
        if (problem.empty()) return call;
        showProblemAndWaitForKey({problem});
        platform::clearScreen(2);
        redraw();
    }
}

void nothingToRedraw() {}

void showMenu(CoreState& s) {
    static const struct {
        int row;
        const char* text;
    } items[] = {
        {6, "                    〔１〕　終了"},
        {8, "              　　　〔２〕　交信データの保存"},
        {10, "                    〔３〕  オペレーターの交代"},
        {12, "                    〔４〕　初期条件の設定"},
        {14, "                    〔５〕　交信データの合成"},
        {16, "                    〔６〕　タイマー手動設定"},
        {18, "                    〔７〕　速度表示タイマー自動設定"},
        {20, "                    〔０〕　交信にもどる"},
    };
    printAt(3, 1,
            sjis("             *********** RUVO  Ver.") + s.versionText +
                sjis("  メ ニ ュ ー  ***************　"));
    for (const auto& item : items) printAt(item.row, 1, sjis(item.text));
    printAt(23, 1, sjis("                     番号を選んでキーを押してください "));
}

// Other keys, function keys among them, do nothing.
char chosenItem() {
    for (;;) {
        const std::string key = platform::pollKey();
        if (key.size() == 1 && std::string_view("12345670").find(key[0]) != std::string_view::npos)
            return key[0];
    }
}

void quit(CoreState& s) {
    platform::sideToneOff();
    platform::disableTimer();
    disableControlsForMenu(s);
    platform::setTextViewport(1, 30);
    platform::clearScreen(2);
    if (isYes(askAt(10, 25, sjis("終了しますか　(Y/N)  "), false))) {
        saveOperatorRecord(s);
        platform::clearScreen(0);
        platform::endProgram();
    }
    platform::clearScreen(2);
    drawKeyBarAndStatus(s);
    homeTextCursor(s);
    enableControls(s);
    drawPanel(s);
    platform::enableTimer();
}

void saveRecords(CoreState& s) {
    if (!saveOperatorRecord(s)) {
        leaveMenu(s);
        return;
    }
    platform::clearScreen(2);
    printAt(8, 10, s.operatorCall + sjis(" の交信デ－タを更新しました"));
    if (isYes(askAt(10, 10, s.operatorCall + sjis(" の交信データをフロッピーにも保存しますか (Y/N)  "),
                    true))) {
        printAt(12, 10, sjis("ドライブＡにフロッピーディスクをセットし、何かキーを押してください "));
        waitForAnyKey();
        if (driveAReady()) {
            s.recordDrive = "a";
            saveRecord(s);
            s.recordDrive = "c";
        }
    }
    leaveMenu(s);
}

void changeOperator(CoreState& s) {
    platform::clearScreen(2);
    printAt(10, 10, s.operatorCall);
    if (isYes(platform::readLine(sjis(" の交信データを保存しますか (Y/N)  "), true))) saveOperatorRecord(s);
    std::string call;
    for (;;) {
        call = askCallSign(10, "新しいコールサインを入力してください ", false, nothingToRedraw);
        if (isYes(askAt(12, 10, sjis("よろしいですか  (Y/N) "), true))) break;
        platform::clearScreen();
    }
    s.operatorCall = platform::upperCase(call);
    readRecord(s);
    installDiskErrorHandler(s);
    leaveMenu(s);
}

void showInitialConditionsHead() { printAt(5, 10, sjis("******* 初期条件設定*******")); }

// The call sign the next start begins with; the one in use stands for an empty answer.
void setInitialConditions(CoreState& s) {
    platform::clearScreen(2);
    showInitialConditionsHead();
    std::string call =
        askCallSign(7, "立ち上げる時のコールサインを入力してください ", true, showInitialConditionsHead);
    if (call.empty()) call = s.operatorCall;
    writeOperatorFile(platform::upperCase(call), s.recordDrive, standardSoundMode);
    leaveMenu(s);
}

// Every count becomes the larger of memory and the file on drive A, and the file's settings
// are taken over.
void mergeFromDriveA(CoreState& s) {
    platform::clearScreen(2);
    const std::string drive = s.recordDrive;
    printAt(9, 10, sjis("現在のＤＸＣＣデータにフロッピーにある交信データを追加します。"));
    printAt(10, 10, sjis("カントリー別の交信局数は多い方の値が採用されます "));
    printAt(12, 10, sjis("追加ファイルのあるフロッピーをドライブＡにセットしてください"));
    printAt(13, 10, sjis("準備良ければ何かキーを押してください "));
    waitForAnyKey();
    if (driveAReady()) {
        s.recordDrive = "a";
        s.mergeMode = "Y";
        readRecord(s);
        installDiskErrorHandler(s);
        s.recordDrive = drive;
        platform::clearScreen();
        s.mergeMode = "N";
    }
    leaveMenu(s);
}

double askSetting(int row, double current) {
    platform::locate(row, 10);
    platform::printText(sjis("現在の値は "));
    platform::printNumber(current);
    platform::printText(sjis(" です。"));
    platform::locate(row + 1, 10);
    return platform::readNumberLine(sjis("新しい基準値を入力して下さい "), false);
}

// The gap factors fall back to their defaults on an empty entry; the dot length keeps its
// value unless the entry is a dot length the record file can keep.
void setTimers(CoreState& s) {
    platform::clearScreen(2);
    printAt(7, 10, sjis("各種基準タイマーの値を設定します。　　　"));
    printAt(9, 10, sjis("文字間の基準値を設定します。既定値は 2 です。"));
    const double charGap = askSetting(10, s.charGapFactor);
    s.charGapFactor = charGap > 0 ? charGap : 2;
    const double wordGapDefault = defaultWordGapFactor(s);
    printAt(13, 10,
            sjis("語間の基準値を設定します。既定値は") + platform::numberText(wordGapDefault) +
                sjis("です。"));
    const double wordGap = askSetting(14, s.wordGapFactor);
    s.wordGapFactor = wordGap > 0 ? wordGap : wordGapDefault;
    printAt(17, 10, sjis("キー入力用の基準タイマーを設定します。ＣＰＵにより値が変わります"));
    printAt(18, 10, sjis("通常は自動追従します。高速のＣＰＵで、短点がＴになるような時は"));
    printAt(19, 10, sjis("より大きな値にしてください。"));
    const double dotTicks = std::nearbyint(askSetting(20, s.keyDotTicks));
    if (dotTicks >= 1 && dotTicks <= keyDotTicksCeiling) s.keyDotTicks = static_cast<int>(dotTicks);
    leaveMenu(s);
}

void askSpeedDisplayTimer(CoreState& s) {
    platform::clearScreen(2);
    printAt(7, 10, sjis("コンピューター側の送信速度を計算するタイマーの値を設定します。"));
    printAt(9, 10, sjis("速度表示がおかしな時は設定し直してください。"));
    s.recalibrateAnswer = askAt(10, 10, sjis("設定し直しますか　？ (Y/N)  "), true);
    leaveMenu(s);
}

}  // namespace

void openMenu(CoreState& s) {
    installDiskErrorHandler(s);
    openFullScreenPage(s);
    showMenu(s);
    switch (chosenItem()) {
    case '1': quit(s); break;
    case '2': saveRecords(s); break;
    case '3': changeOperator(s); break;
    case '4': setInitialConditions(s); break;
    case '5': mergeFromDriveA(s); break;
    case '6': setTimers(s); break;
    case '7': askSpeedDisplayTimer(s); break;
    default: leaveMenu(s); break;
    }
}

void leaveMenu(CoreState& s) {
    platform::clearScreen(2);
    drawPanel(s);
    // A stored 30 comes back as 40; 40..120 as they were.
    slowDown(s);
    speedUp(s);
    drawKeyBarAndStatus(s);
    homeTextCursor(s);
    if (isYes(s.recalibrateAnswer)) {
        calibrateSendSpeed(s);
        s.recalibrateAnswer = "N";
    }
    enableControls(s);
    platform::enableTimer();
}
