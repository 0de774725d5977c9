// velk --report: the progress report of every call with a sending history or a practice log
// in the data directory, written as one HTML file.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "app/options.h"
#include "report/progress_report.h"

namespace app {

// The histories in dataDir, read line by line, by call in the order of their names: "<CALL>.fist.csv" and
// "<CALL>.adi" (the record file's names, "/" of a portable call as "-").
std::vector<OperatorHistory> readHistories(const std::filesystem::path& dataDir);

// Writes the report to --out (default velk-report.html in the data directory), replacing the
// file whole, and says where; the exit status.
int writeProgressReport(const Options& options);

}  // namespace app
