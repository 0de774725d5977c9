// A key adapter that speaks MIDI, read through ALSA's sequencer: the game's client "VELK key"
// takes the notes of every MIDI source (or of those a name picks), those present at start and
// those that come later, which the sequencer's announcements tell of. Each change is dated by
// the event's own time stamp on the client's queue, so its length is the adapter's, however
// late the game looks; a thread waits on the sequencer and wakes the game at each change.
#pragma once

#include <alsa/asoundlib.h>

#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/machine/input/key_lines.h"
#include "platform/machine/machine.h"
#include "platform/serial/line_history.h"

namespace machine {

// Whether the key takes a source port of the sequencer by its client's and port's names and its
// capabilities (SND_SEQ_PORT_CAP_...): one that others may read by subscription and that is
// exported, whose names hold sourceName in any letter case, or with no sourceName any but the
// kernel's loop-back ("Midi Through"), which sends what other clients sent it.
bool takesMidiSource(const std::string& sourceName, const std::string& client, const std::string& port,
                     unsigned caps);

class MidiKey {
public:
    // sourceName: only sources whose client or port name holds it, in any letter case; empty
    // for every source. clock: machine seconds now; wake: called from the thread after each
    // change. A machine without a sequencer is no failure: the key is then closed.
    MidiKey(std::string sourceName, std::function<double()> clock, std::function<void()> wake);
    ~MidiKey();
    MidiKey(const MidiKey&) = delete;
    MidiKey& operator=(const MidiKey&) = delete;

    // False when the sequencer could not be opened; failure() says why.
    bool isOpen() const { return seq_ != nullptr; }
    const std::string& failure() const { return failure_; }
    // The names of the sources connected at start, as "CLIENT: PORT (C:P)".
    std::vector<std::string> connectedAtStart() const { return atStart_; }
    // The port status (key_lines.h) at machine time t, now or a little before.
    int statusAt(double t) { return history_.statusAt(t); }

private:
    void fail(const std::string& what, int error);
    // Connects the source when it is one the key takes; its name, or "" when it was not taken.
    std::string connectIfTaken(const snd_seq_addr_t& source);
    void watch();
    void takeEvents();
    void take(const snd_seq_event_t& event);
    // [machine seconds] of an event: its time stamp on the queue, else now.
    double timeOf(const snd_seq_event_t& event);
    void setLines(int source, int lines, double t);

    std::string sourceName_;
    std::function<double()> clock_;
    std::function<void()> wake_;
    std::string failure_;
    snd_seq_t* seq_ = nullptr;
    int client_ = -1;
    int port_ = -1;
    int queue_ = -1;
    double queueStart_ = 0;  // [machine seconds] the queue's time 0
    int stopFd_ = -1;
    std::vector<std::string> atStart_;
    std::map<int, std::string> names_;  // [client << 8 | port] the connected sources' names
    std::map<int, int> held_;           // [client << 8 | port] the lines its notes hold down
    LineHistory history_{idleKeyLines};
    std::thread watcher_;
};

}  // namespace machine
