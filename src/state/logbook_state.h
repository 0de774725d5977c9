// State of the logbook subsystem, part of CoreState: the worked tables, the current band's
// totals and the record files that could not be read whole.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "state/bands.h"

inline constexpr int countryNumberCount = 350;
inline constexpr int cqZoneCount = 40;
inline constexpr int ituZoneCount = 90;

// One table of contact counts: [band index 1..5][number 1..n]; index 0 of either is unused.
template <int n>
using WorkedTable = std::array<std::array<std::int16_t, n + 1>, bandCount + 1>;

struct LogbookState {
    WorkedTable<countryNumberCount> dxccWorked{};
    WorkedTable<cqZoneCount> cqWorked{};
    WorkedTable<ituZoneCount> ituWorked{};
    // Numbers above 0 on the current band.
    int dxccCount = 0;
    int cqCount = 0;
    int ituCount = 0;
    // The tables and settings are operatorCall's record: false until the first read and while
    // a read replaces them, when a save would mix two records.
    bool recordInMemory = false;
    // Record files read only in part; each is copied aside before a save replaces it.
    std::vector<std::string> unreadRecordFiles;
    // The practice log: the report the operator keyed and the town the station told in the
    // contact in progress.
    std::string operatorReport;
    std::string givenQth;
    // [s since 1970, UTC] when the contact in progress began; -1 when none has.
    std::int64_t contactStartUtc = -1;
    bool practiceLogRefused = false;  // the log's name holds a file that is no log
    // The sending history: when this run's first over was logged (its session), and whether
    // a failure to write it has been shown.
    std::string fistSession;
    bool fistLogProblemShown = false;
};
