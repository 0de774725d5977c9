// The serial key's status byte through time: a watcher thread records each change with the
// time it saw it, and the machine reads the status a key-sampling tick stood for, which may
// lie a few milliseconds back. Safe to use from both threads.
#pragma once

#include <cstddef>
#include <deque>
#include <mutex>
#include <utility>

namespace machine {

class LineHistory {
public:
    explicit LineHistory(int status) : before_(status) {}

    // The status is `status` from machine time t on.
    void record(double t, int status);
    // The status at machine time t. Changes more than keptSeconds before the t asked for
    // last are forgotten, so t should not go back further than that.
    int statusAt(double t);
    int latest();

    static constexpr double keptSeconds = 1.0;
    static constexpr std::size_t keptChanges = 4096;

private:
    std::mutex mutex_;
    int before_;                                  // the status before the first kept change
    std::deque<std::pair<double, int>> changes_;  // [machine seconds] from, status
};

}  // namespace machine
