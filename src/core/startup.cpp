// Start-up runs once, each step finished before the next: screen, start values, the operator
// file, event wiring, the title and the date question, the data files, the main screen, the
// two calibrations and the first station.
#include "core/startup.h"

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "band/conditions.h"
#include "band/dial.h"
#include "band/propagation.h"
#include "core/calibration.h"
#include "core/main_loop.h"
#include "core/transmit.h"
#include "logbook/adif_log.h"
#include "logbook/operator_file.h"
#include "logbook/record_file.h"
#include "logbook/record_name.h"
#include "logbook/worked.h"
#include "morse/key_sampling.h"
#include "morse/sender.h"
#include "morse/tables.h"
#include "platform/files.h"
#include "platform/input.h"
#include "platform/run.h"
#include "platform/screen.h"
#include "platform/sound.h"
#include "qso/dx_station.h"
#include "screen/controls.h"
#include "screen/main_screen.h"
#include "screen/main_screen_drawing.h"
#include "screen/main_screen_layout.h"
#include "screen/radio_panel.h"
#include "screen/read_outs.h"
#include "screen/texts.h"
#include "state/clock_fields.h"
#include "state/core_state.h"
#include "state/country_list.h"
#include "state/player_settings.h"
#include "state/station_table.h"
#include "ui/fist_page.h"
#include "ui/function_keys.h"
#include "ui/help.h"
#include "ui/menu.h"
#include "ui/result_screens.h"
#include "ui/storm_pause.h"

namespace {

const char* const authorSignature = "  by the VELK developers";

struct ClockDate {
    int year, month, day, hour;
    std::string minutes;
};

ClockDate clockDate() {
    const std::string date = platform::calendarDate();
    const std::string time = platform::timeOfDay();
    return {std::stoi(date.substr(6, 4)), std::stoi(date.substr(0, 2)), std::stoi(date.substr(3, 2)),
            std::stoi(time.substr(0, 2)), time.substr(3, 2)};
}

// Each question has a row of its own, and its answer ends where the row does.
constexpr int lastColumn = platform::textColumns;

// The answer as a whole number, or nothing when it is too large to be one.
std::optional<int> askNumber(Text prompt, bool questionMark) {
    const double answer = std::nearbyint(platform::readNumberLine(text(prompt), questionMark, lastColumn));
    if (!(answer >= std::numeric_limits<int>::min() && answer <= std::numeric_limits<int>::max()))
        return std::nullopt;
    return static_cast<int>(answer);
}

// An answer outside low..high, or none, leaves the clock's value in force.
int answerOr(std::optional<int> answer, int low, int high, int clockValue) {
    return answer && *answer >= low && *answer <= high ? *answer : clockValue;
}

// Waits up to 10 seconds for a key; the wait also ends when the clock jumps back at midnight.
std::string keyWithin10Seconds() {
    const double noted = std::floor(platform::secondsSinceMidnight());
    for (;;) {
        std::string key = platform::pollKey();
        if (!key.empty()) return key;
        const double seconds = platform::secondsSinceMidnight();
        if (std::fabs(std::floor(seconds) - noted) >= 10) return "";
        // Until the next whole second, when the count (or midnight's jump back) may end it.
        platform::idleForKey(std::floor(seconds) + 1 - seconds);
    }
}

// The title, the clock's date and hour, and the operator's chance to give others.
void askDate(CoreState& s) {
    platform::clearScreen(2);
    platform::locate(7, 13);
    platform::printText(text(Text::startTitle) + gameVersionText + authorSignature, true);

    const ClockDate clock = clockDate();
    ClockDate chosen = clock;
    platform::printText("", true);

    platform::locate(10, 13);
    platform::printText(text(Text::todayIs,
                             {std::to_string(clock.year), std::to_string(clock.month),
                              std::to_string(clock.day), std::to_string(clock.hour), clock.minutes}),
                        true);

    platform::locate(11, 13);
    platform::printText(text(Text::useClockDate));
    platform::readOut(
        text(Text::todayIs, {std::to_string(clock.year), std::to_string(clock.month),
                             std::to_string(clock.day), std::to_string(clock.hour), clock.minutes}));
    platform::readOut(text(Text::useClockDate));
    const std::string key = keyWithin10Seconds();
    if (key == "n" || key == "N") {
        platform::locate(12, 1);
        chosen.year =
            answerOr(askNumber(Text::askYear, true), 1, std::numeric_limits<int>::max(), clock.year);
        chosen.month = answerOr(askNumber(Text::askMonth, true), 1, 12, clock.month);
        chosen.day = answerOr(askNumber(Text::askDay, true), 1, 31, clock.day);
        // Kept quirk: an hour of 0 falls back to the clock too, but 24 is taken as given.
        chosen.hour = answerOr(askNumber(Text::askHour, false), 1, 24, clock.hour);
    }
    s.startYear = chosen.year;
    s.startMonth = chosen.month;
    s.startDay = chosen.day;
    s.startHourJst = chosen.hour;
    s.jstHourOffset = chosen.hour - clock.hour;
}

// F12 with them: the storm page, too, returns to the main screen.
void enableKeys() {
    using platform::GameKey;
    for (GameKey key :
         {GameKey::f1, GameKey::f2, GameKey::f3, GameKey::f4, GameKey::f5, GameKey::f6, GameKey::f7,
          GameKey::f8, GameKey::f9, GameKey::f10, GameKey::cursorLeft, GameKey::cursorRight, GameKey::f12})
        platform::enableFunctionKey(key);
}

// The handlers draw on the main screen, so keys 1 to 13 and F12 are only switched on once it
// stands (step 20); until then their presses are ordinary keys.
void wireEvents(CoreState& s) {
    using platform::GameKey;
    platform::disableTimer();
    platform::onFunctionKey(GameKey::f1, [&s] {
        speedUp(s);
        readOutSendSpeed(s);
    });
    platform::onFunctionKey(GameKey::f2, [&s] {
        slowDown(s);
        readOutSendSpeed(s);
    });
    platform::onFunctionKey(GameKey::f3, [&s] { transmitKey(s); });
    platform::onFunctionKey(GameKey::f4, [&s] {
        toggleMode(s);
        readOutContactKind(s);
    });
    platform::onFunctionKey(GameKey::f5, [&s] { changeBand(s); });
    platform::onFunctionKey(GameKey::f6, [&s] { showCountryResults(s); });
    platform::onFunctionKey(GameKey::f7, [&s] { showCqZoneResults(s); });
    platform::onFunctionKey(GameKey::f8, [&s] { showItuZoneResults(s); });
    platform::onFunctionKey(GameKey::f9, [&s] { openMenu(s); });
    platform::onFunctionKey(GameKey::f10, [&s] { showHelp(s); });
    platform::onFunctionKey(GameKey::cursorUp, [&s] { showFistPage(s); });
    platform::onFunctionKey(GameKey::cursorLeft, [&s] { turnDialLeft(s); });
    platform::onFunctionKey(GameKey::cursorRight, [&s] { turnDialRight(s); });
    platform::onFunctionKey(GameKey::f12, [&s] { stormPause(s); });
    platform::onSwitchedOffKey([&s](GameKey key) { sayWhyKeyIsHeld(s, key); });
    platform::onTimer(s.cqTimerSeconds, [&s] { dxCqTick(s); });
    // Closing the window keeps every contact counted since the last save.
    platform::onClose([&s] { saveRecordAtClose(s); });
    platform::onStatusReadOut([&s] { return statusReadOut(s); });
    platform::onLastOverReadOut([&s] { return lastOverReadOut(s); });
}

void loadDataFiles(CoreState& s, GameData& data) {
    platform::locate(17, 13);
    platform::printText(text(Text::loadingData));
    showLoadingLine(text(Text::readingCountryList));
    loadMorseTables(data);
    loadCountryList(data);
    loadDxccCodes(data);
    readRecord(s);
    loadPropagationTable(s, data);
    showLoadingLine(text(Text::readingWabunTexts));
    loadWabunTexts(data);
    if (s.bandSettings.livelyStations) loadStationTable(data);
}

void buildMainScreen(CoreState& s) {
    platform::clearScreen(0);
    platform::selectScreen();
    selectFrameSystem();
    drawFrames(s);
    recountWorked(s);
    drawKeyBarAndStatus(s);
    platform::locate(21, 58);
    platform::printText(text(Text::speedLabel));
    drawFrames(s);
    drawPanel(s);
}

}  // namespace

void startUp(CoreState& s, GameData& data, const PlayerSettings& settings) {
    s.screen = &mainScreenDrawing();
    s.data = &data;
    s.bandSettings = settings.band;
    platform::clearScreen(0);
    platform::randomize(clockSeconds());
    platform::selectScreen();
    platform::clearErrorHandler();
    platform::setTextViewport(mainScreenTopRow, mainScreenBottomRow);

    s.keyIdleStatus = platform::readKeyPort();
    s.classicDecoder = settings.classicDecoder;
    s.wordGapFactor = defaultWordGapFactor(s);

    showBand(s);
    recountWorked(s);
    showWorkedCounts(s);
    homeTextCursor(s);
    platform::clearScreen();

    readOperatorFile(s);
    wireEvents(s);
    askDate(s);
    loadDataFiles(s, data);
    buildMainScreen(s);

    if (s.speedTimer == 0) calibrateSendSpeed(s);
    if (s.loopCalibration == 0) machineSpeedCheck(s);
    enableKeys();
    // Kept quirk: the limits of the two steps turn a stored 30 into 40 and leave 40..120 as
    // they were.
    slowDown(s);
    speedUp(s);
    drawFrames(s);
    showClock(s);
    homeTextCursor(s);

    startBandConditions(s);
    for (int tries = 0; tries < 10 && s.station.dxCall.empty(); ++tries) newDxCall(s);

    homeTextCursor(s);
    platform::enableTimer();
    // The main screen stands: a player who cannot see it hears where the receiver is, after
    // the call sign question on a first start.
    if (!isTemplateCall(s.operatorCall)) readOutStatus(s);
    mainLoop(s);
}
