/*
 * Turns notes from ALSA sequencer sources into changes of key lines, each recorded with a time on
 * the machine's clock. The constructor opens the sequencer, relates its queue's time to that
 * clock, subscribes to the sources it finds and only then starts a thread. That thread sleeps in
 * poll, drains the waiting events and hands them on one by one: notes update what their source
 * holds, port announcements connect or drop sources. The lines held by all sources are merged into
 * one status, which goes into the history and wakes the reader when it changes.
 */
#include "platform/sdl/midi_key.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <memory>

#include "platform/machine/input/midi_notes.h"
#include "platform/sdl/alsa_messages.h"

namespace machine {
namespace {

constexpr const char* clientName = "VELK key";
constexpr const char* portName = "key";
constexpr std::uint8_t noteOnStatus = 0x90;
constexpr std::uint8_t noteOffStatus = 0x80;
constexpr std::uint8_t channelBits = 0x0f;
// The kernel's loop-back of every sequencer: what it sends is some other client's, not a key's.
constexpr const char* loopBackClient = "Midi Through";

// One map key per client and port: the port is a byte and fills the low eight bits, so client 20,
// port 1 gives 20 * 256 + 1 = 5121.
int sourceKey(const snd_seq_addr_t& a) { return a.client << 8 | a.port; }

std::string lowerCase(std::string text) {
    // The cast to unsigned char is needed because std::tolower is undefined for negative values,
    // which bytes above 0x7f would be where char is signed.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Pairs one of ALSA's opaque structures with its own free function, so that every early return
// releases it.
template <typename Info, int (*Malloc)(Info**), void (*Free)(Info*)>
std::unique_ptr<Info, void (*)(Info*)> made() {
    Info* info = nullptr;
    Malloc(&info);
    return {info, Free};
}

auto clientInfo() {
    return made<snd_seq_client_info_t, snd_seq_client_info_malloc, snd_seq_client_info_free>();
}
auto portInfo() { return made<snd_seq_port_info_t, snd_seq_port_info_malloc, snd_seq_port_info_free>(); }

}  // namespace

// A source must be both readable and open to subscription by others. With no name asked for, every
// such source but the loop-back passes. Otherwise the name may be any part of "client port",
// whatever its case: "midi port" matches client "USB Midi" with port "Port 1". The loop-back is
// taken too when it is named.
bool takesMidiSource(const std::string& sourceName, const std::string& client, const std::string& port,
                     unsigned caps) {
    const unsigned readable = SND_SEQ_PORT_CAP_READ | SND_SEQ_PORT_CAP_SUBS_READ;
    if ((caps & readable) != readable || (caps & SND_SEQ_PORT_CAP_NO_EXPORT)) return false;
    if (sourceName.empty()) return client != loopBackClient;
    return lowerCase(client + " " + port).find(lowerCase(sourceName)) != std::string::npos;
}

// A step that fails leaves its reason in `failure_`, `seq_` null and no thread running, and the
// destructor copes with that state.
MidiKey::MidiKey(std::string sourceName, std::function<double()> clock, std::function<void()> wake)
    : sourceName_(std::move(sourceName)), clock_(std::move(clock)), wake_(std::move(wake)) {
    // What went wrong is said once, by the game.
    silenceAlsaMessages();
    // Non-blocking, so that takeEvents can read until nothing is left and return to poll.
    if (int e = snd_seq_open(&seq_, "default", SND_SEQ_OPEN_DUPLEX, SND_SEQ_NONBLOCK); e < 0) {
        seq_ = nullptr;
        failure_ = std::string("no ALSA sequencer (") + snd_strerror(e) + ")";
        return;
    }
    snd_seq_set_client_name(seq_, clientName);
    client_ = snd_seq_client_id(seq_);
    port_ = snd_seq_create_simple_port(seq_, portName, SND_SEQ_PORT_CAP_WRITE | SND_SEQ_PORT_CAP_SUBS_WRITE,
                                       SND_SEQ_PORT_TYPE_MIDI_GENERIC | SND_SEQ_PORT_TYPE_APPLICATION);
    if (port_ < 0) {
        fail("no port", port_);
        return;
    }
    queue_ = snd_seq_alloc_named_queue(seq_, clientName);
    if (queue_ < 0) {
        fail("no queue", queue_);
        return;
    }
    if (int e = snd_seq_start_queue(seq_, queue_, nullptr); e < 0) {
        fail("the queue does not start", e);
        return;
    }
    // The queue's start is itself an event in the output buffer; without this it would not be sent
    // and the queue's time would stand still.
    snd_seq_drain_output(seq_);
    // The queue's time against the machine's, read as close together as the calls allow.
    auto status = made<snd_seq_queue_status_t, snd_seq_queue_status_malloc, snd_seq_queue_status_free>();
    const double before = clock_();
    if (int e = snd_seq_get_queue_status(seq_, queue_, status.get()); e < 0) {
        fail("no queue time", e);
        return;
    }
    const double after = clock_();
    const snd_seq_real_time_t* real = snd_seq_queue_status_get_real_time(status.get());
    // The clock's value at the queue's zero, taking the status as read midway between the two
    // clock readings: 100.000 and 100.002 with the queue at 0.001 give 100.000.
    queueStart_ = (before + after) / 2 - (real->tv_sec + real->tv_nsec * 1e-9);
    // Sources that come later are announced on the system's port.
    if (int e = snd_seq_connect_from(seq_, port_, SND_SEQ_CLIENT_SYSTEM, SND_SEQ_PORT_SYSTEM_ANNOUNCE);
        e < 0) {
        fail("no announcements", e);
        return;
    }
    // Read after subscribing to the announcements: a port that appears meanwhile is then either
    // found here or announced, not missed between the two.
    auto client = clientInfo();
    auto port = portInfo();
    // The queries go on from the number set here, so -1 starts before the first client; the port
    // is set back likewise for each client.
    snd_seq_client_info_set_client(client.get(), -1);
    while (snd_seq_query_next_client(seq_, client.get()) >= 0) {
        snd_seq_port_info_set_client(port.get(), snd_seq_client_info_get_client(client.get()));
        snd_seq_port_info_set_port(port.get(), -1);
        while (snd_seq_query_next_port(seq_, port.get()) >= 0)
            if (std::string name = connectIfTaken(*snd_seq_port_info_get_addr(port.get())); !name.empty())
                atStart_.push_back(name);
    }
    stopFd_ = eventfd(0, EFD_CLOEXEC);
    if (stopFd_ < 0) {
        fail("no thread", -errno);
        return;
    }
    // Last, since the thread uses the sequencer, the queue's start and the tables of sources
    // without a lock.
    watcher_ = std::thread([this] { watch(); });
}

// The thread polls both the eventfd and the sequencer, so it is stopped and joined before either
// is closed.
MidiKey::~MidiKey() {
    if (watcher_.joinable()) {
        const std::uint64_t one = 1;
        if (::write(stopFd_, &one, sizeof one) < 0) std::perror("velk: the MIDI key's thread");
        watcher_.join();
    }
    if (stopFd_ >= 0) ::close(stopFd_);
    if (seq_) snd_seq_close(seq_);
}

// Takes a negative error code. Clearing `seq_` after closing keeps the destructor from closing it
// again.
void MidiKey::fail(const std::string& what, int error) {
    failure_ = "the ALSA sequencer gave " + what + " (" + snd_strerror(error) + ")";
    snd_seq_close(seq_);
    seq_ = nullptr;
}

// Returns the name of a newly connected source, or an empty string when it is passed over, has
// gone already or refuses the subscription. An entry in `names_` marks a source as connected.
std::string MidiKey::connectIfTaken(const snd_seq_addr_t& source) {
    // A port announced while the sources present at start were read is connected once.
    if (source.client == client_ || source.client == SND_SEQ_CLIENT_SYSTEM || names_.count(sourceKey(source)))
        return "";
    auto clientDetails = clientInfo();
    auto portDetails = portInfo();
    if (snd_seq_get_any_client_info(seq_, source.client, clientDetails.get()) < 0 ||
        snd_seq_get_any_port_info(seq_, source.client, source.port, portDetails.get()) < 0)
        return "";
    const std::string client = snd_seq_client_info_get_name(clientDetails.get());
    const std::string port = snd_seq_port_info_get_name(portDetails.get());
    if (!takesMidiSource(sourceName_, client, port, snd_seq_port_info_get_capability(portDetails.get())))
        return "";
    snd_seq_port_subscribe_t* subscription = nullptr;
    snd_seq_port_subscribe_malloc(&subscription);
    const std::unique_ptr<snd_seq_port_subscribe_t, void (*)(snd_seq_port_subscribe_t*)> owned(
        subscription, snd_seq_port_subscribe_free);
    const snd_seq_addr_t here{static_cast<unsigned char>(client_), static_cast<unsigned char>(port_)};
    snd_seq_port_subscribe_set_sender(subscription, &source);
    snd_seq_port_subscribe_set_dest(subscription, &here);
    // Each event reaches the port stamped with the queue's real time.
    snd_seq_port_subscribe_set_queue(subscription, queue_);
    snd_seq_port_subscribe_set_time_update(subscription, 1);
    snd_seq_port_subscribe_set_time_real(subscription, 1);
    // -EBUSY means that the subscription exists already, which serves as well as a new one.
    if (int e = snd_seq_subscribe_port(seq_, subscription); e < 0 && e != -EBUSY) return "";
    // A port named like its client is shown once, as in "Key (20:0)" rather than "Key: Key
    // (20:0)".
    const std::string name = (port == client ? client : client + ": " + port) + " (" +
                             std::to_string(source.client) + ":" + std::to_string(source.port) + ")";
    names_[sourceKey(source)] = name;
    return name;
}

void MidiKey::watch() {
    const int count = snd_seq_poll_descriptors_count(seq_, POLLIN);
    // One slot more than the sequencer needs; the last holds the eventfd that ends the thread.
    std::vector<pollfd> fds(static_cast<std::size_t>(std::max(count, 0)) + 1);
    snd_seq_poll_descriptors(seq_, fds.data(), static_cast<unsigned>(count), POLLIN);
    fds.back() = {stopFd_, POLLIN, 0};
    for (;;) {
        if (poll(fds.data(), fds.size(), -1) < 0) {
            if (errno == EINTR) continue;
            std::perror("velk: the MIDI key stops");
            return;
        }
        // Looked at first, so a stop takes effect even while events are still waiting.
        if (fds.back().revents) return;
        takeEvents();
    }
}

// Reads until nothing is left: the library may fetch several events at once into its own buffer,
// where poll would not see the rest.
void MidiKey::takeEvents() {
    for (;;) {
        snd_seq_event_t* event = nullptr;
        const int left = snd_seq_event_input(seq_, &event);
        // Events lost to a full input buffer are gone: the next ones still count.
        if (left == -ENOSPC) continue;
        if (left < 0 || !event) return;
        take(*event);
    }
}

void MidiKey::take(const snd_seq_event_t& event) {
    switch (event.type) {
    case SND_SEQ_EVENT_NOTEON:
    case SND_SEQ_EVENT_NOTEOFF: {
        // Puts the MIDI status byte together again from the sequencer's event: a note-on on
        // channel 2 becomes 0x92.
        const std::uint8_t status = (event.type == SND_SEQ_EVENT_NOTEON ? noteOnStatus : noteOffStatus) |
                                    (event.data.note.channel & channelBits);
        const auto change = midiKeyChange(status, event.data.note.note, event.data.note.velocity);
        if (!change) return;
        const int source = sourceKey(event.source);
        const int held = held_[source];
        const int lines = change->down ? held | change->line : held & ~change->line;
        const double t = timeOf(event);
        // A repeated note-on for a held line, or a note-off for a free one, is not reported as a
        // change.
        if (lines != held) {
            // A source connected by hand (aconnect) has no name of the game's.
            const auto named = names_.find(source);
            const std::string name = named != names_.end() ? named->second
                                                           : std::to_string(event.source.client) + ":" +
                                                                 std::to_string(event.source.port);
            noteKeySourceChange({"MIDI " + name, midiKeyLineName(change->line), change->down, t});
        }
        setLines(source, lines, t);
        return;
    }
    case SND_SEQ_EVENT_PORT_START:
        if (const std::string name = connectIfTaken(event.data.addr); !name.empty())
            std::fprintf(stderr, "velk: MIDI key: %s\n", name.c_str());
        return;
    case SND_SEQ_EVENT_PORT_EXIT:
        // An adapter pulled out with a note held lets its key go; plugged in again, it is new.
        setLines(sourceKey(event.data.addr), 0, clock_());
        names_.erase(sourceKey(event.data.addr));
        return;
    default: return;
    }
}

// The time of the event itself, which may have waited before being read. An event without a
// real-time stamp from this queue gets the time of reading. The result is never later than now.
double MidiKey::timeOf(const snd_seq_event_t& event) {
    const double now = clock_();
    const bool stamped =
        (event.flags & SND_SEQ_TIME_STAMP_MASK) == SND_SEQ_TIME_STAMP_REAL && event.queue == queue_;
    if (!stamped) return now;
    const double t = queueStart_ + event.time.time.tv_sec + event.time.time.tv_nsec * 1e-9;
    // The queue's clock is the kernel's timer, not quite the machine's: a stamp that runs
    // ahead of now moves the queue's start back, so later stamps keep to the machine's time.
    if (t > now) {
        // With the start at 100.000, a stamp of 5.003 gives 105.003; if now is 105.001, the start
        // moves to 99.998 and 105.001 is returned.
        queueStart_ -= t - now;
        return now;
    }
    return t;
}

void MidiKey::setLines(int source, int lines, double t) {
    held_[source] = lines;
    int status = idleKeyLines;
    for (const auto& [from, held] : held_) status &= ~held;
    if (status == history_.latest()) return;
    history_.record(t, status);
    // After the recording, so that whoever wakes finds the change in the history.
    wake_();
}

}  // namespace machine
