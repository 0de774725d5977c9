/*
 * Gathers the stored files of each call from the data directory, turns them into one HTML page and
 * puts it in place under its final name. writeProgressReport drives the steps: readHistories pairs
 * files by the call in their names, progressReportHtml builds the page from them and the current
 * UTC time, and a temporary file renamed at the end becomes the report. A failed write is told on
 * stderr and returned as exitFailed.
 */
#include "app/report_command.h"

#include <ctime>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <system_error>

#include "app/data_dir.h"
#include "app/run.h"

namespace app {
namespace {

constexpr const char* historyEnd = ".fist.csv";
constexpr const char* logEnd = ".adi";
constexpr const char* defaultReportName = "velk-report.html";

// The strict > leaves out a name that is nothing but the tail, so a file called just ".adi" makes
// no history with an empty call.
bool endsWith(const std::string& text, const std::string& tail) {
    return text.size() > tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

std::string contents(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string utcNow() {
    const std::time_t now = std::time(nullptr);
    std::tm t{};
    gmtime_r(&now, &t);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M UTC", &t);
    return text;
}

}  // namespace

std::vector<OperatorHistory> readHistories(const std::filesystem::path& dataDir) {
    std::map<std::string, OperatorHistory> byCall;
    std::error_code error;
    // With the error code, a directory that cannot be opened gives no entries instead of throwing,
    // and the list stays empty.
    for (const auto& entry : std::filesystem::directory_iterator(dataDir, error)) {
        if (!entry.is_regular_file(error)) continue;
        const std::string name = entry.path().filename().string();
        for (const std::string end : {historyEnd, logEnd}) {
            if (!endsWith(name, end)) continue;
            const std::string call = name.substr(0, name.size() - end.size());
            // JA1ZZZ.fist.csv and JA1ZZZ.adi meet in one entry, whichever is listed first; the map
            // also puts the calls in order.
            OperatorHistory& h = byCall[call];
            h.call = call;
            (end == historyEnd ? h.sendingHistory : h.practiceLog) = contents(entry.path());
        }
    }
    std::vector<OperatorHistory> histories;
    for (auto& [call, h] : byCall) histories.push_back(std::move(h));
    return histories;
}

int writeProgressReport(const Options& options) {
    const std::filesystem::path dataDir = options.dataDir ? *options.dataDir : defaultDataDir();
    const std::filesystem::path out = options.reportFile ? *options.reportFile : dataDir / defaultReportName;
    const std::string html = progressReportHtml(readHistories(dataDir), utcNow());
    // Written beside the target and renamed over it, so a report is there whole or not at all.
    const std::filesystem::path temporary = out.string() + ".part";
    std::error_code error;
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file << html;
        // Flushing first makes an error such as a full disk show in the stream state tested next,
        // before the rename.
        file.flush();
        if (!file) {
            std::cerr << "velk: cannot write the report to " << temporary.string() << '\n';
            std::filesystem::remove(temporary, error);
            return exitFailed;
        }
    }
    std::filesystem::rename(temporary, out, error);
    if (error) {
        // The message is printed before the removal, which overwrites error.
        std::cerr << "velk: cannot write the report to " << out.string() << ": " << error.message() << '\n';
        std::filesystem::remove(temporary, error);
        return exitFailed;
    }
    std::cout << "velk: the progress report is in " << out.string() << '\n';
    return exitOk;
}

}  // namespace app
