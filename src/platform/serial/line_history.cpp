#include "platform/serial/line_history.h"

namespace machine {

void LineHistory::record(double t, int status) {
    std::lock_guard lock(mutex_);
    const int last = changes_.empty() ? before_ : changes_.back().second;
    if (status == last) return;
    // The two threads' clocks are read a moment apart: the order of the records holds.
    if (!changes_.empty() && t < changes_.back().first) t = changes_.back().first;
    changes_.emplace_back(t, status);
    // A contact bouncing for ever must not grow the history without bound.
    while (changes_.size() > keptChanges) {
        before_ = changes_.front().second;
        changes_.pop_front();
    }
}

int LineHistory::statusAt(double t) {
    std::lock_guard lock(mutex_);
    while (!changes_.empty() && changes_.front().first <= t - keptSeconds) {
        before_ = changes_.front().second;
        changes_.pop_front();
    }
    int status = before_;
    for (const auto& [from, s] : changes_) {
        if (from > t) break;
        status = s;
    }
    return status;
}

int LineHistory::latest() {
    std::lock_guard lock(mutex_);
    return changes_.empty() ? before_ : changes_.back().second;
}

}  // namespace machine
