/*
 * Gathers the sending histories and practice logs of a data directory, one entry per call, and
 * turns them into a single HTML page. The target path is checked before any history is read, so a
 * refused path ends the command early. Lines that could not be used travel with each call's entry
 * and are told on stderr before the page is written. Failures end as an exit status, exceptions
 * from the reading included.
 */
#include "app/report_command.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iostream>
#include <map>
#include <system_error>

#include "app/data_dir.h"
#include "app/run.h"
#include "platform/machine/machine.h"

namespace app {
namespace {

constexpr const char* historyEnd = ".fist.csv";
constexpr const char* logEnd = ".adi";
constexpr const char* defaultReportName = "velk-report.html";

bool endsWith(const std::string& text, const std::string& tail) {
    // The size must be strictly greater, so a file named just ".adi" does not match: it would
    // leave an empty call.
    return text.size() > tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

std::string utcNow() {
    const std::time_t now = std::time(nullptr);
    std::tm t{};
    gmtime_r(&now, &t);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M UTC", &t);
    return text;
}

std::string lowerCase(std::string text) {
    // The cast to unsigned char is needed because tolower is undefined for negative values other
    // than EOF, which a plain char can hold.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Compares resolved paths component by component, so /data2 is not inside /data, while /data is
// inside itself. When either path cannot be resolved the answer is no.
bool isInside(const std::filesystem::path& path, const std::filesystem::path& dir) {
    std::error_code ec;
    const std::filesystem::path inner = std::filesystem::weakly_canonical(path, ec);
    if (ec) return false;
    const std::filesystem::path outer = std::filesystem::weakly_canonical(dir, ec);
    if (ec) return false;
    return std::mismatch(outer.begin(), outer.end(), inner.begin(), inner.end()).first == outer.end();
}

// The names of what the game keeps in its data directory: records and their copies, the logs,
// settings and data files, the propagation tables.
bool isKeptByTheGame(const std::filesystem::path& file) {
    // Lower case makes JA1ZZZ.ADI count as a log just as JA1ZZZ.adi does.
    const std::string name = lowerCase(file.filename().string());
    for (const char* end : {".qso", ".adi", ".fist.csv", ".bak", ".rescue", ".dat", ".conf"})
        if (name.ends_with(end)) return true;
    return name.starts_with("condex.");
}

// Why the report may not be written to `out`, or "" when it may.
std::string refusal(const std::filesystem::path& out, const std::filesystem::path& dataDir) {
    struct stat st {};
    // lstat looks at a link itself, where stat would follow it to its target. A path that does not
    // exist yet fails the call and goes on to the next check.
    if (lstat(out.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
        return "it is no regular file (a link, a directory, a device or a pipe); name a plain file";
    // A bare file name has an empty parent, which here stands for the current directory. Both
    // tests must hold: a name ending in .adi is accepted outside the data directory.
    if (isKeptByTheGame(out) && isInside(out.parent_path().empty() ? "." : out.parent_path(), dataDir))
        return "the game keeps that file in its data directory; name another file";
    return "";
}

}  // namespace

std::vector<OperatorHistory> readHistories(const std::filesystem::path& dataDir) {
    // Keyed by call so that a call's two files meet in one entry, whichever the directory lists
    // first.
    std::map<std::string, OperatorHistory> byCall;
    std::error_code error;
    std::filesystem::directory_iterator entries(dataDir, error);
    // Only the opening reports through the error code; stepping through the entries in the loop
    // below throws by itself.
    if (error) throw std::filesystem::filesystem_error("cannot read the data directory", dataDir, error);
    for (const auto& entry : entries) {
        // Only regular files: a pipe would never end, nor a device.
        if (!entry.is_regular_file(error)) continue;
        const std::string name = entry.path().filename().string();
        for (const std::string end : {historyEnd, logEnd}) {
            if (!endsWith(name, end)) continue;
            const std::string call = name.substr(0, name.size() - end.size());
            // The entry is made before the file is opened, so a call whose file cannot be read
            // still appears, with the reason in leftOut.
            OperatorHistory& h = byCall[call];
            h.call = call;
            const std::string file = entry.path().string();
            std::ifstream in(entry.path(), std::ios::binary);
            if (in) {
                if (end == historyEnd)
                    h.history = readSendingHistory(in, file, h.leftOut);
                else
                    h.log = readPracticeLog(in, file, h.leftOut);
            }
            // A stream read to its end may have failed too, but with eof set. Failure without eof
            // means that the file did not open or that reading broke off.
            if (!in && !in.eof()) {
                h.leftOut.add(file, 0, std::string("could not be read: ") + std::strerror(errno));
                if (end == historyEnd) h.historyUnread = true;
            }
        }
    }
    std::vector<OperatorHistory> histories;
    // The map's order gives the result its order by call.
    for (auto& [call, h] : byCall) histories.push_back(std::move(h));
    return histories;
}

namespace {

void tellLeftOut(const std::vector<OperatorHistory>& histories) {
    for (const OperatorHistory& h : histories) {
        for (const LeftOut::Line& l : h.leftOut.first)
            std::cerr << "velk: left out of the report: " << l.file
                      << (l.line > 0 ? ", line " + std::to_string(l.line) : std::string()) << ": " << l.why
                      << '\n';
        // The list may hold fewer lines than were counted: a count of 12 with 10 listed tells of 2
        // more. The cast keeps the subtraction signed.
        if (const auto more = h.leftOut.count - static_cast<std::int64_t>(h.leftOut.first.size()); more > 0)
            std::cerr << "velk: left out of the report: " << more << " more lines of " << h.call
                      << "'s files\n";
    }
}

int writeReport(const Options& options) {
    const std::filesystem::path dataDir = options.dataDir ? *options.dataDir : defaultDataDir();
    const std::filesystem::path out = options.reportFile ? *options.reportFile : dataDir / defaultReportName;
    if (const std::string why = refusal(out, dataDir); !why.empty()) {
        std::cerr << "velk: the report is not written to " << out.string() << ": " << why << '\n';
        return exitFailed;
    }
    const std::vector<OperatorHistory> histories = readHistories(dataDir);
    tellLeftOut(histories);
    const std::string html = progressReportHtml(histories, utcNow());
    // Written whole beside the target and renamed over it, so a report is there whole or not at all.
    if (const int error = machine::replaceHostFile(out, html)) {
        std::cerr << "velk: cannot write the report to " << out.string() << ": " << std::strerror(error)
                  << '\n';
        return exitFailed;
    }
    std::cout << "velk: the progress report is in " << out.string() << '\n';
    return exitOk;
}

}  // namespace

int writeProgressReport(const Options& options) {
    // Whatever fails (a directory that cannot be read, memory), the command ends with a word.
    try {
        return writeReport(options);
    } catch (const std::exception& e) {
        std::cerr << "velk: the report is not written: " << e.what() << '\n';
    }
    return exitFailed;
}

}  // namespace app
