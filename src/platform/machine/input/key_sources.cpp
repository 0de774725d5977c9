// The changes each key source sees, kept for the key test: sources report from their own
// threads, the test takes them on the machine's.
#include <atomic>
#include <mutex>
#include <utility>

#include "platform/machine/machine.h"

namespace machine {
namespace {

struct KeySources {
    std::atomic<bool> watched{false};
    std::mutex mutex;
    std::vector<KeySourceChange> changes;
};

KeySources& keySources() {
    static KeySources k;
    return k;
}

// Beyond this many untaken changes (a contact bouncing while nobody looks) the oldest go.
constexpr std::size_t keptChanges = 4096;

}  // namespace

void watchKeySources(bool on) {
    KeySources& k = keySources();
    std::lock_guard lock(k.mutex);
    k.watched = on;
    k.changes.clear();
}

void noteKeySourceChange(KeySourceChange change) {
    KeySources& k = keySources();
    if (!k.watched) return;
    std::lock_guard lock(k.mutex);
    if (k.changes.size() >= keptChanges) k.changes.erase(k.changes.begin());
    k.changes.push_back(std::move(change));
}

std::vector<KeySourceChange> takeKeySourceChanges() {
    KeySources& k = keySources();
    std::lock_guard lock(k.mutex);
    return std::exchange(k.changes, {});
}

}  // namespace machine
