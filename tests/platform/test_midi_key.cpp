// A key adapter that speaks MIDI: which messages key which line, which sources are taken, and
// the real game keyed through ALSA's sequencer by a client of the test's own, an adapter
// plugged in while the game runs.
#include <gtest/gtest.h>

#include <alsa/asoundlib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "app/keying.h"
#include "platform/machine/input/key_lines.h"
#include "platform/machine/input/midi_notes.h"
#include "platform/sdl/midi_key.h"

namespace {

using machine::ctsLine;
using machine::dcdLine;
using machine::dsrLine;

// The note's place in its octave picks the line: 60 and 0 leave 0 when divided by 12, 121 leaves 1
// and 62 leaves 2, while 63, 127 and 59 leave 3, 7 and 11 and key nothing. The low half of the
// status byte is the channel, so 0x90 and 0x9f are both note on.
TEST(MidiNotes, CCSharpAndDKeyTheStraightKeyDitAndDahInAnyOctaveAndChannel) {
    constexpr int none = 0;
    const struct {
        std::uint8_t status, note, velocity;
        int line;  // none: no change
        bool down;
    } cases[] = {
        {0x90, 60, 100, dcdLine, true},  // middle C on channel 1
        {0x80, 60, 64, dcdLine, false},  // its note off, whatever velocity
        {0x90, 60, 0, dcdLine, false},   // a note on of velocity 0 is a note off
        {0x91, 61, 1, dsrLine, true},    // C sharp on channel 2
        {0x9f, 62, 127, ctsLine, true},  // D on channel 16
        {0x8f, 62, 0, ctsLine, false},  {0x90, 0, 90, dcdLine, true},  // the lowest C
        {0x90, 121, 90, dsrLine, true},                                // C sharp of the highest octave
        {0x90, 63, 100, none, false},                                  // D sharp: no key's note
        {0x90, 127, 100, none, false},                                 // G
        {0x90, 59, 100, none, false},                                  // B, just below C
        {0xa0, 60, 100, none, false},                                  // aftertouch of C
        {0xb0, 60, 127, none, false},                                  // a controller
        {0xe0, 60, 100, none, false},                                  // pitch bend
    };
    for (const auto& c : cases) {
        const auto change = machine::midiKeyChange(c.status, c.note, c.velocity);
        // The bytes print as decimal numbers, so 0x90 with middle C shows as "144 60 100" in a
        // failure.
        const std::string what =
            std::to_string(c.status) + " " + std::to_string(c.note) + " " + std::to_string(c.velocity);
        // For these rows the result must be empty, and their `down` is not compared.
        if (c.line == none) {
            EXPECT_FALSE(change) << what;
            continue;
        }
        // An assertion that ends the test, because the lines below look inside the result.
        ASSERT_TRUE(change) << what;
        EXPECT_EQ(change->line, c.line) << what;
        EXPECT_EQ(change->down, c.down) << what;
    }
}

// An empty name takes every eligible source except the loop-back, which can still be had by naming
// it. A name matches any part of the client's or the port's name, whatever its case. The
// capabilities are needed either way: reading and subscribing both allowed, and the port not
// marked as not to be exported.
TEST(MidiSources, TheKeyTakesReadableExportedPortsByNameOrAllButTheLoopBack) {
    constexpr unsigned readable = SND_SEQ_PORT_CAP_READ | SND_SEQ_PORT_CAP_SUBS_READ;
    const struct {
        const char* name;  // --midi NAME, "" for every source
        const char* client;
        const char* port;
        unsigned caps;
        bool taken;
    } cases[] = {
        {"", "CH345", "CH345 MIDI 1", readable, true},
        {"", "Midi Through", "Midi Through Port-0", readable, false},
        {"through", "Midi Through", "Midi Through Port-0", readable, true},
        {"vail", "Vail Adapter", "Vail Adapter MIDI 1", readable | SND_SEQ_PORT_CAP_WRITE, true},
        {"VAIL", "Vail Adapter", "Vail Adapter MIDI 1", readable, true},
        {"MIDI 1", "Vail Adapter", "Vail Adapter MIDI 1", readable, true},  // the port's name
        {"vail", "CH345", "CH345 MIDI 1", readable, false},
        {"", "Synth", "Synth input", SND_SEQ_PORT_CAP_WRITE | SND_SEQ_PORT_CAP_SUBS_WRITE, false},
        {"", "Keyboard", "out", SND_SEQ_PORT_CAP_READ, false},  // not by subscription
        {"", "Private", "out", readable | SND_SEQ_PORT_CAP_NO_EXPORT, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(machine::takesMidiSource(c.name, c.client, c.port, c.caps), c.taken)
            << c.name << " / " << c.client << " / " << c.port;
}

// ---- the game keyed through the sequencer ----

// The test's adapter: a sequencer client with a MIDI source port that sends notes timed by
// its own queue.
class TestAdapter {
public:
    // A failed open leaves `seq_` null, which isOpen() reports; the other methods need an open
    // client. Starting the queue is itself an event in the output buffer, so without the drain the
    // queue would not run and no timed note would leave.
    TestAdapter() {
        if (snd_seq_open(&seq_, "default", SND_SEQ_OPEN_DUPLEX, 0) < 0) seq_ = nullptr;
        if (!seq_) return;
        // The session passes this name to --midi, so the two must stay the same.
        snd_seq_set_client_name(seq_, "velk test adapter");
        queue_ = snd_seq_alloc_queue(seq_);
        snd_seq_start_queue(seq_, queue_, nullptr);
        snd_seq_drain_output(seq_);
    }
    // Closing the client also removes its ports and its queue.
    ~TestAdapter() {
        if (seq_) snd_seq_close(seq_);
    }
    bool isOpen() const { return seq_ != nullptr; }

    // Readable and open to subscription, as a source must be for the game to take it. Returns the
    // port's number, which the other methods expect.
    int addPort(const char* name) {
        return snd_seq_create_simple_port(seq_, name, SND_SEQ_PORT_CAP_READ | SND_SEQ_PORT_CAP_SUBS_READ,
                                          SND_SEQ_PORT_TYPE_MIDI_GENERIC | SND_SEQ_PORT_TYPE_HARDWARE);
    }
    // Asks for the first subscriber, index 0, of those reading from the port. The query succeeds
    // only if there is one, so its result is the answer.
    bool hasSubscriber(int port) {
        snd_seq_query_subscribe_t* query = nullptr;
        snd_seq_query_subscribe_malloc(&query);
        const snd_seq_addr_t root{static_cast<unsigned char>(snd_seq_client_id(seq_)),
                                  static_cast<unsigned char>(port)};
        snd_seq_query_subscribe_set_root(query, &root);
        snd_seq_query_subscribe_set_type(query, SND_SEQ_QUERY_SUBS_READ);
        snd_seq_query_subscribe_set_index(query, 0);
        const bool found = snd_seq_query_port_subscribers(seq_, query) == 0;
        snd_seq_query_subscribe_free(query);
        return found;
    }
    // Note `note` on and off as the straight key's schedule says, from `delay` seconds on.
    void key(int port, int note, const std::vector<app::KeySegment>& schedule, double delay) {
        // Running start time of the segment. Marks and gaps both move it on, so each event falls
        // where the segment before it ends.
        double at = delay;
        for (const app::KeySegment& segment : schedule) {
            snd_seq_event_t event;
            snd_seq_ev_clear(&event);
            snd_seq_ev_set_source(&event, port);
            // Addressed to whoever has subscribed to the port, so the game must be connected
            // before the notes are sent.
            snd_seq_ev_set_subs(&event);
            if (segment.down)
                snd_seq_ev_set_noteon(&event, 0, note, 100);
            else
                snd_seq_ev_set_noteoff(&event, 0, note, 0);
            // Whole seconds and the rest in nanoseconds: 1.25 becomes 1 and 250000000.
            const snd_seq_real_time_t time{static_cast<unsigned>(at),
                                           static_cast<unsigned>((at - int(at)) * 1e9)};
            // The 1 makes the time relative to when the queue receives the event. The events are
            // buffered and sent together so that they count from nearly the same moment; sending
            // them one by one with pauses would stretch the rhythm.
            snd_seq_ev_schedule_real(&event, queue_, 1, &time);
            snd_seq_event_output(seq_, &event);
            at += segment.seconds;
        }
        snd_seq_drain_output(seq_);
    }

private:
    snd_seq_t* seq_ = nullptr;
    int queue_ = -1;
};

// Tests the condition at least once, then about every 20 ms until it holds or the time is up. The
// steady clock keeps the limit right if the system's time is changed meanwhile.
bool waitFor(const std::function<bool()>& condition, double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

// A file that is missing gives an empty string, so this can be used in failure messages even if
// the game wrote nothing.
std::string contents(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(MidiKeySession, AnAdapterPluggedInWhileTheGameRunsKeysItsText) {
    // Without a sequencer the test is skipped and not failed, since the cause lies in the machine
    // it runs on.
    if (!std::filesystem::exists("/dev/snd/seq"))
        GTEST_SKIP() << "no ALSA sequencer on this machine (/dev/snd/seq is missing; the snd-seq module "
                        "makes it, snd-seq-dummy adds sources): the MIDI key cannot be tried";
    TestAdapter adapter;
    if (!adapter.isOpen()) GTEST_SKIP() << "the ALSA sequencer does not open for this user";
    // Made before the game starts, so this port is found by looking at the existing sources,
    // unlike the second one below.
    const int present = adapter.addPort("present at start");

    namespace fs = std::filesystem;
    // The process number keeps test runs going on at the same time apart; what an earlier run with
    // the same number left is removed first.
    const fs::path dir = fs::temp_directory_path() / ("velk-midi-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    // The window's backend in real time: the game waits on the keying, the adapter keys.
    std::ofstream(dir / "session.velk")
        << "until screen \"現在の月日時間で設定しますか (Y/N)\" timeout 30\n"
           "press Y\n"
           "until screen \"あなたのコールサインを入力してください\" timeout 30\n"
           "type \"JA1ABC\\n\"\n"
           "until screen \"OP: JA1ABC\" timeout 30\n"
           "press F4\nwait 0.2\npress F4\nwait 0.5\n"
           "screenshot "
        << (dir / "ready.png").string()
        << "\n"
           "until screen \"ＰＡＲＩＳ\" timeout 60\n";
    // With "exec" the shell is replaced by the game, so the process number from fork() is the
    // game's own and the kill and waits below reach it.
    const std::string command =
        "exec " + std::string(VELK_BINARY) + " --midi \"velk test adapter\" --data-dir " +
        (dir / "data").string() + " --script " + (dir / "session.velk").string() + " --transcript " +
        (dir / "transcript.txt").string() + " > " + (dir / "output.txt").string() + " 2>&1";
    const pid_t game = fork();
    ASSERT_GE(game, 0);
    if (game == 0) {
        // Returns only if the shell cannot be started. The child then leaves by _exit, so that it
        // does not run the test program's exit handlers or write out its copied buffers a second
        // time.
        execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    const bool connectedAtStart = waitFor([&] { return adapter.hasSubscriber(present); }, 30);
    // Plugged in now: the game hears of it from the sequencer's announcements.
    const int later = adapter.addPort("plugged in later");
    const bool connectedLater = waitFor([&] { return adapter.hasSubscriber(later); }, 30);
    // The screenshot serves as a signal from the script: once the file exists, the callsign has
    // been entered and the F4 presses are done, so keying can begin.
    const bool ready = waitFor([&] { return fs::exists(dir / "ready.png"); }, 60);
    if (connectedLater && ready) {
        std::string error;
        const auto codes = app::morseCodes("PARIS", error);
        // Note 72 is a C, the straight key, so the adapter does the timing itself. At 18 WPM a dot
        // is about 67 ms and the word takes about 3 seconds, well inside the script's 60.
        adapter.key(later, 72, app::keyingSchedule(*codes, {.wpm = 18}), 0.2);
    }
    int status = 0;
    // With WNOHANG waitpid gives 0 while the game runs and its process number once it has ended.
    // That call also collects the status, so it must not be repeated after a success.
    const bool ended = waitFor([&] { return waitpid(game, &status, WNOHANG) == game; }, 120);
    if (!ended) {
        kill(game, SIGKILL);
        // Waits for the killed game to be gone, so that no process is left behind and nothing
        // writes into the directory while it is removed.
        waitpid(game, &status, 0);
    }
    const std::string output = contents(dir / "output.txt");
    // These checks come after the game has ended, so each failure can show its whole output. They
    // let the test go on, so the directory is removed even when one fails.
    EXPECT_TRUE(connectedAtStart) << output;
    EXPECT_NE(output.find("MIDI key: velk test adapter: present at start"), std::string::npos) << output;
    EXPECT_TRUE(connectedLater) << output;
    EXPECT_TRUE(ready) << output;
    // The keyed text is looked for by the script's last step, on the game's screen; here only a
    // normal exit with status 0 is asked for. `ended` comes first because a killed game's status
    // says nothing about the script.
    EXPECT_TRUE(ended && WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << output << contents(dir / "transcript.txt");
    fs::remove_all(dir);
}

}  // namespace
