// The record file: six lines of settings and counts, read (or merged) item by item and saved
// through an atomic replace. A file that cannot be read whole gives what it holds, says so,
// and is copied aside before a save replaces it.
#include "logbook/record_file.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <deque>
#include <limits>
#include <optional>
#include <string>

#include "logbook/disk_error.h"
#include "logbook/problem_message.h"
#include "logbook/record_name.h"
#include "logbook/worked.h"
#include "platform/files.h"
#include "platform/sound.h"
#include "platform/text.h"
#include "screen/texts.h"
#include "state/core_state.h"

namespace {

constexpr int tooLarge = 7;
constexpr int fileNotFound = 53;
constexpr int notARegularFile = 75;
constexpr int inputPastEnd = 62;
constexpr long countCeiling = std::numeric_limits<std::int16_t>::max();
// The largest speed constant a calibration measures: the first dot unit at 30 a minute times
// the fastest rate the clock tells. The dot unit worked out from it then fits its integer.
constexpr double speedTimerCeiling = 2833.0 * 2160;

// One record file being read. Spaces, commas and line ends all separate numbers, so the
// platform's items (which end only at commas and line ends) are split further at blanks.
struct RecordSource {
    std::string file;
    std::deque<std::string> pending;  // numbers of the last item not yet taken
    int itemNumber = 0;               // of the value being read, from 1
    bool ended = false;               // the first fault is that the file ended there
    int faultItem = 0;                // first value missing or wrong; 0 = none
    std::size_t lastItemValues = 0;   // how many numbers the last item read held
    bool hasCalibrations = false;     // the file went on after the counts
};

std::optional<std::string> nextValueText(RecordSource& source) {
    while (source.pending.empty()) {
        if (platform::atEndOfFile()) return std::nullopt;
        const std::string item = platform::readItem();
        source.lastItemValues = 0;
        std::size_t start = 0;
        while ((start = item.find_first_not_of(" \t", start)) != std::string::npos) {
            const std::size_t end = std::min(item.find_first_of(" \t", start), item.size());
            source.pending.push_back(item.substr(start, end - start));
            ++source.lastItemValues;
            start = end;
        }
    }
    std::string text = std::move(source.pending.front());
    source.pending.pop_front();
    return text;
}

std::optional<double> numberOf(std::string text) {
    std::replace(text.begin(), text.end(), 'D', 'E');  // a double's exponent as older writers put it
    std::replace(text.begin(), text.end(), 'd', 'e');
    return platform::decimalValue(std::string_view(text).substr(text.starts_with('+') ? 1 : 0));
}

void noteFault(RecordSource& source, bool atEnd = false) {
    if (source.faultItem != 0) return;
    source.faultItem = source.itemNumber;
    source.ended = atEnd;
}

// A whole number of the file, or nothing when it is missing, not a number or outside lo..hi.
std::optional<long> readWholeNumber(RecordSource& source, long lo, long hi) {
    ++source.itemNumber;
    const std::optional<std::string> text = nextValueText(source);
    const std::optional<double> value = text ? numberOf(*text) : std::nullopt;
    if (value && *value == std::floor(*value) && *value >= lo && *value <= hi)
        return static_cast<long>(*value);
    noteFault(source, !text);
    return std::nullopt;
}

// The mode is a bare text on its own line, possibly empty.
std::optional<std::string> readText(RecordSource& source) {
    ++source.itemNumber;
    if (!source.pending.empty()) return nextValueText(source);
    if (platform::atEndOfFile()) {
        noteFault(source, true);
        return std::nullopt;
    }
    return platform::readItem();
}

template <typename Value>
void takeSetting(Value& setting, const std::optional<long>& read) {
    if (read) setting = static_cast<Value>(*read);
}

void readSettings(CoreState& s, RecordSource& source) {
    takeSetting(s.sendSpeedCpm, readWholeNumber(source, 30, 120));
    takeSetting(s.keyDotTicks, readWholeNumber(source, 1, countCeiling));
    takeSetting(s.bandIndex, readWholeNumber(source, 1, bandCount));
    if (std::optional<std::string> mode = readText(source)) {
        s.wabunMode = *mode == "Y";
        if (!s.wabunMode) s.wabunOffText = *mode;
    }
}

// Counts not present read as 0; a merge keeps the larger of memory and file. Returns how many
// numbers the item of the first count held: the whole count line when it is one line.
template <typename Table>
std::size_t readCounts(CoreState& s, RecordSource& source, Table& table) {
    std::size_t firstItemValues = 0;
    for (int band = 1; band <= bandCount; ++band)
        for (std::size_t k = 1; k < table[band].size(); ++k) {
            const auto count =
                static_cast<std::int16_t>(readWholeNumber(source, 0, countCeiling).value_or(0));
            if (firstItemValues == 0) firstItemValues = source.lastItemValues;
            std::int16_t& cell = table[band][k];
            cell = s.mergeMode ? std::max(cell, count) : count;
        }
    return firstItemValues;
}

constexpr std::size_t countValues =
    bandCount * (std::size_t{countryNumberCount} + cqZoneCount + ituZoneCount);
constexpr int settingValues = 4;

// A count line of several numbers holds every count and the speed constant, or the counts
// alone when the file ends with it; the file holds nothing after the last calibration. Any
// other number of items would move every later count by one place, so the record is damaged.
void checkItemCount(RecordSource& source, std::size_t countLineValues) {
    const bool moreValues = nextValueText(source).has_value();
    const bool whole =
        countLineValues == countValues + 1 || (countLineValues == countValues && !source.hasCalibrations);
    if (countLineValues > 1 && !whole) {
        source.itemNumber = settingValues + static_cast<int>(std::min(countLineValues, countValues + 1));
        ++source.itemNumber;
        noteFault(source);
    } else if (moreValues) {
        source.itemNumber = settingValues + static_cast<int>(countValues) + 3;
        noteFault(source);
    }
}

// The two calibrations stand last and may be missing: then, as for any error while they are
// read, recoverCalibration makes both "not measured" and start-up measures them again. So
// does a value that no measurement gives.
void readCalibrations(CoreState& s, RecordSource& source) {
    const std::optional<std::string> timerText = nextValueText(source);
    source.hasCalibrations = timerText.has_value();
    const std::optional<double> timer = timerText ? numberOf(*timerText) : std::nullopt;
    if (timer && *timer >= 0 && *timer <= speedTimerCeiling)
        s.speedTimer = *timer;
    else
        recoverCalibration(s, inputPastEnd);
    const std::optional<std::string> loopsText = nextValueText(source);
    const std::optional<double> loops = loopsText ? numberOf(*loopsText) : std::nullopt;
    if (loops && *loops == std::floor(*loops) && *loops >= 0 && *loops <= loopCalibrationCeiling)
        s.loopCalibration = static_cast<int>(*loops);
    else
        recoverCalibration(s, inputPastEnd);
}

// A record no retry can read (a pipe, a device, a file far too large): says why and offers to
// start from empty counts with the file kept aside. True when it was moved aside.
bool offerToMoveAside(CoreState& s, const std::string& name, int code) {
    const std::string file = platform::spelledPath(name);
    if (!askAboutProblem(s, {text(Text::recordUnreadable, {file, diskErrorReason(code)})},
                         text(Text::startFromZeroKeepingIt)))
        return false;
    std::string aside;
    bool moved = false;
    {
        const platform::ScopedErrorHandler giveUp([](int) { return platform::Resume::next; });
        moved = platform::moveAside(name, aside);
    }
    if (moved)
        showProblemAndWaitForKey(s, {text(Text::recordMovedAside, {aside}), text(Text::countsFromZero)});
    return moved;
}

// The handler while a record is opened: a missing file is no record, a disk error is told and
// the opening tried again; a file no retry mends is noted in `unreadable` when it is given.
platform::ErrorHandler openingHandler(CoreState& s, int* unreadable) {
    return [&s, unreadable](int code) {
        if (code == fileNotFound) return platform::Resume::next;
        if (unreadable && (code == tooLarge || code == notARegularFile)) {
            *unreadable = code;
            return platform::Resume::next;
        }
        reportDiskError(s, code);
        return platform::Resume::retry;
    };
}

// Opens the record of operatorCall, else temp.qso; the name opened, or "" when neither exists.
// The caller puts openingHandler(s, nullptr) in force for the template and the reading.
std::string openRecordForReading(CoreState& s) {
    const std::optional<std::string> name = recordFileName(s);
    for (int unreadable = 0;; unreadable = 0) {
        {
            const platform::ScopedErrorHandler opening(openingHandler(s, &unreadable));
            if (name && platform::openInput(*name)) return *name;
        }
        // Declined, the player mends the file and the opening is tried again.
        if (!unreadable || offerToMoveAside(s, *name, unreadable)) break;
    }
    if (!name && !s.operatorCall.empty())
        showProblemAndWaitForKey(s, {recordNameProblem(s), text(Text::recordFromTemplate)});
    if (platform::openInput(templateRecordFile)) return templateRecordFile;
    showProblemAndWaitForKey(s, {text(Text::noRecordAtAll, {name.value_or("")}), text(Text::countsFromZero)});
    return "";
}

void reportUnreadRecord(CoreState& s, const RecordSource& source) {
    showProblemAndWaitForKey(s, {text(source.ended ? Text::recordEndsEarly : Text::recordBadItem,
                                      {platform::spelledPath(source.file), std::to_string(source.faultItem)}),
                                 text(Text::recordKeepsRead),
                                 text(Text::recordCopiedAside, {platform::spelledPath(source.file)})});
}

}  // namespace

void readRecord(CoreState& s) {
    s.screen->showLoadingLine(s, text(Text::readingRecord, {s.operatorCall}));
    // A merge only raises counts, so what is in memory stays worth saving throughout.
    if (!s.mergeMode) s.recordInMemory = false;
    RecordSource source;
    {
        const platform::ScopedErrorHandler reading(openingHandler(s, nullptr));
        source.file = openRecordForReading(s);
        if (source.file.empty()) {
            if (!s.mergeMode) {
                s.dxccWorked = {};
                s.cqWorked = {};
                s.ituWorked = {};
            }
        } else {
            readSettings(s, source);
            const std::size_t countLineValues = readCounts(s, source, s.dxccWorked);
            readCounts(s, source, s.cqWorked);
            readCounts(s, source, s.ituWorked);
            readCalibrations(s, source);
            if (source.faultItem == 0) checkItemCount(source, countLineValues);
            (void)platform::close();  // a file read always closes
        }
    }
    s.recordInMemory = true;
    recountWorked(s);
    if (source.faultItem != 0) {
        s.unreadRecordFiles.push_back(source.file);
        reportUnreadRecord(s, source);
    }
}

namespace {

// The number form with every digit a double needs to read back the same.
std::string fullPrecisionNumber(double value) {
    return (value < 0 ? "-" : " ") + platform::shortestDecimal(std::fabs(value)) + " ";
}

using RecordLines = std::vector<std::vector<platform::Item>>;

// `onError`, noting in `done` when it lets a step go (the steps then did not all happen).
platform::ErrorHandler noting(const platform::ErrorHandler& onError, bool& done) {
    return [onError, &done](int code) {
        const platform::Resume resume = onError(code);
        if (resume == platform::Resume::next) done = false;
        return resume;
    };
}

// A byte-for-byte copy of a record that was read only in part, next to it, so that the save
// about to replace it loses nothing the user may still want to mend by hand.
bool copyAside(const std::string& file, const platform::ErrorHandler& onError) {
    bool done = true;
    const platform::ScopedErrorHandler handler([noted = noting(onError, done)](int code) {
        if (code == fileNotFound) return platform::Resume::next;  // gone since: nothing to keep
        return noted(code);
    });
    // The copy is false too when the file has gone, which is no failure: `done` tells them apart.
    (void)platform::copyFile(file, file + ".bak");
    return done;
}

bool writeLines(const std::string& file, const RecordLines& lines, const platform::ErrorHandler& onError) {
    const platform::ScopedErrorHandler handler(onError);
    bool written = platform::openOutput(file);
    for (std::size_t i = 0; written && i < lines.size(); ++i) written = platform::writeLine(lines[i]);
    if (written && platform::close()) return true;
    // A step the handler gave up: the output goes, the record on disk stays as it was.
    (void)platform::close();
    return false;
}

// The file system is searched without regard to letter case, so names are compared so too.
bool sameFile(const std::string& a, const std::string& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

template <typename Table>
void appendCounts(std::vector<platform::Item>& items, const Table& table) {
    for (int band = 1; band <= bandCount; ++band)
        for (std::size_t k = 1; k < table[band].size(); ++k) items.emplace_back(double(table[band][k]));
}

RecordLines recordLines(const CoreState& s) {
    std::vector<platform::Item> counts;
    appendCounts(counts, s.dxccWorked);
    appendCounts(counts, s.cqWorked);
    appendCounts(counts, s.ituWorked);
    counts.emplace_back(fullPrecisionNumber(s.speedTimer));
    return {{double(s.sendSpeedCpm)},
            {double(s.keyDotTicks)},
            {double(s.bandIndex)},
            {s.wabunMode ? "Y" : s.wabunOffText},
            counts,
            {double(s.loopCalibration)}};
}

// Copies aside a record read only in part, then replaces the record; false when a step was
// given up and the record on disk is not the one in memory.
bool storeRecord(CoreState& s, const std::string& name, const platform::ErrorHandler& onError) {
    const auto unread = std::find_if(s.unreadRecordFiles.begin(), s.unreadRecordFiles.end(),
                                     [&name](const std::string& file) { return sameFile(file, name); });
    if (unread != s.unreadRecordFiles.end()) {
        if (!copyAside(name, onError)) return false;
        s.unreadRecordFiles.erase(unread);
    }
    return writeLines(name, recordLines(s), onError);
}

}  // namespace

void saveRecord(CoreState& s) {
    const std::optional<std::string> name = recordFileName(s);
    if (!name) {
        showProblemAndWaitForKey(s, {recordNameProblem(s), text(Text::recordNotSaved)});
        return;
    }
    storeRecord(s, *name, diskErrorHandler(s));
}

void saveRecordAfterContact(CoreState& s) {
    if (!s.recordInMemory || s.operatorCall.empty() || isTemplateCall(s.operatorCall)) return;
    const std::optional<std::string> name = recordFileName(s);
    if (!name) return;  // the close says why it cannot be saved
    int failure = 0;
    const platform::ErrorHandler giveUp = [&failure](int code) {
        if (failure == 0) failure = code;
        return platform::Resume::next;
    };
    if (storeRecord(s, *name, giveUp)) return;
    const std::string message =
        text(Text::recordNotSavedNow, {platform::spelledPath(*name), diskErrorReason(failure)});
    s.screen->showTextAreaMessage(s, message);
    platform::readOut(message);
}

// Nobody may be there to answer a disk message (a signal, the end of a scripted run), so the
// save is tried once; what cannot be written is kept whole in a rescue file and the program
// ends with a failure. A close during another save's message lands here too.
void saveRecordAtClose(CoreState& s) {
    if (!s.recordInMemory || s.operatorCall.empty() || isTemplateCall(s.operatorCall)) return;
    const std::optional<std::string> name = recordFileName(s);
    const platform::ErrorHandler giveUp = [](int) { return platform::Resume::next; };
    if (!name || !storeRecord(s, *name, giveUp))
        platform::rescueLines(name.value_or("unnamed.QSO"), recordLines(s));
}

platform::Resume recoverCalibration(CoreState& s, int) {
    s.speedTimer = 0;
    s.loopCalibration = 0;
    return platform::Resume::next;
}
