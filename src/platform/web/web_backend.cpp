#include "platform/web/web_backend.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <deque>
#include <map>
#include <string>

#include "platform/input.h"
#include "platform/machine/input/key_lines.h"
#include "platform/machine/input/midi_notes.h"
#include "platform/machine/sound/sound.h"
#include "platform/run.h"
#include "platform/serial/line_history.h"
#include "platform/web/web_keys.h"

// The page's side, in web_library.js.
extern "C" {
// Sleeps until the page's clock reads deadlineMs or until velk_wake, whichever is first;
// returns 1 when woken.
int velk_wait(double deadlineMs);
void velk_wake();
// The sound is nothing but the band's noise (1) or more (0): the page may stop its audio
// while the tab is hidden and the band has nothing to say.
void velk_sound_only_noise(int onlyNoise);
void velk_present(const std::uint8_t* pixels, const std::uint32_t* palette);
int velk_audio_running();
// 1 when the page's audio worklet sounds the side tone; velk_side_tone hands it a change
// that happened at atMs of the page's clock.
int velk_side_tone_in_worklet();
void velk_side_tone(int open, double atMs, double pitchHz);
// The game's date and time at the start as the page's address asks for it ("?start="), in
// the form of Backend::wallClock, or not a number for the real clock.
double velk_start_time();
void velk_toggle_fullscreen();
void velk_read_out(const char* utf8Text, const char* language);
void velk_read_out_stop();
// 1 while the focus is on one of the page's buttons, 2 on a field, else 0.
int velk_focus_on_control();
void velk_game_ended();
// The browser's first language as a locale, cut to size bytes with its terminating zero.
void velk_browser_locale(char* out, int size);
// The port status bits of the lines the page's keys report on (key_lines.h).
void velk_key_lines(int dsr, int cts, int dcd, int ri);
}

namespace machine {
namespace {

constexpr const char* canvas = "#screen";
constexpr double keyerSpeedStep = 1;

// Keyboard and key-bar input waits here until the machine takes input in; the Morse key goes
// straight into its timed history.
struct Input {
    enum class Kind { character, press, release } kind;
    int value;  // the character or the scan code
};

class WebBackend final : public Backend {
public:
    WebBackend();
    ~WebBackend() override;

    double now() override { return seconds(emscripten_get_now()); }
    double wallClock() override { return std::isnan(startTime_) ? jstEpochSeconds() : startTime_ + now(); }
    void waitUntil(double t) override;
    void present(const std::uint8_t* pixels) override { velk_present(pixels, palette().data()); }
    bool hasAudioDevice() override { return velk_audio_running() != 0; }
    void audioOut(const float*, std::size_t) override {}
    bool keepsAudio() override { return false; }
    bool dropsTypeAhead() override { return true; }
    bool idlesUntilInput() override { return true; }
    bool soundsSideTone() override { return velk_side_tone_in_worklet() != 0; }
    void sideTone(bool open, double at, double pitchHz) override {
        velk_side_tone(open ? 1 : 0, startMs_ + at * 1000, pitchHz);
    }
    bool clockMovesByItself() override { return true; }
    bool wakesOnInput() override { return true; }
    bool waitForInput(double t) override;
    void wake() override;

    // A line of a key on another input (Web MIDI, Web Serial) went down or up at pageMs.
    void setInputLine(int bit, bool down, double pageMs) {
        setKeyLine(otherLines_, bit, down, seconds(pageMs));
    }
    // A character typed in the page's own text field (a phone's on-screen keyboard).
    void typeCharacter(char c) {
        inputs_.push_back({Input::Kind::character, c});
        wake();
    }
    bool keyDown(const EmscriptenKeyboardEvent& event);
    bool keyUp(const EmscriptenKeyboardEvent& event);
    bool click(const EmscriptenMouseEvent& event);
    void releaseKeyLines();
    void releaseKeypadZeroScan();

private:
    // Machine seconds of a time stamp of the page's clock.
    double seconds(double pageMs) const { return (pageMs - startMs_) / 1000; }
    // The port status is every source's lines together: a line is down while any holds it.
    void setKeyLine(int& sourceLines, int bit, bool down, double t);
    // A Morse key of the keyboard by its DOM code: its line is down while any key holds it.
    void setKeyboardKey(const std::string& code, int bit, bool down, double t);
    void takeInput();
    // Tells the page when the sound has become only the band's noise, or more than that.
    void tellWhetherOnlyNoise();
    void sleepUntil(double t);

    const double startMs_ = emscripten_get_now();
    const double startTime_ = velk_start_time();
    std::deque<Input> inputs_;
    bool woken_ = false;
    int onlyNoise_ = -1;  // as the page was last told, -1 before that
    LineHistory keyLines_{idleKeyLines};
    int keyLinesNow_ = idleKeyLines;
    int keyboardLines_ = 0;                // the bits the keyboard holds down
    std::map<std::string, int> heldKeys_;  // [DOM code] the bit each Morse key held down holds
    int otherLines_ = 0;                   // the bits the other inputs hold down
    bool keypadZeroByScan_ = false;
};

WebBackend* self = nullptr;

EM_BOOL onKeyDown(int, const EmscriptenKeyboardEvent* event, void*) { return self->keyDown(*event); }
EM_BOOL onKeyUp(int, const EmscriptenKeyboardEvent* event, void*) { return self->keyUp(*event); }
EM_BOOL onClick(int, const EmscriptenMouseEvent* event, void*) { return self->click(*event); }
EM_BOOL onBlur(int, const EmscriptenFocusEvent*, void*) {
    self->releaseKeyLines();
    return EM_FALSE;
}

WebBackend::WebBackend() {
    self = this;
    const char* window = EMSCRIPTEN_EVENT_TARGET_WINDOW;
    emscripten_set_keydown_callback(window, nullptr, EM_TRUE, onKeyDown);
    emscripten_set_keyup_callback(window, nullptr, EM_TRUE, onKeyUp);
    emscripten_set_blur_callback(window, nullptr, EM_TRUE, onBlur);
    emscripten_set_mousedown_callback(canvas, nullptr, EM_TRUE, onClick);
    setWatchedPort({[this](double t) { return keyLines_.statusAt(t); }, [] { return true; }});
    velk_key_lines(dsrLine, ctsLine, dcdLine, riLine);
}

WebBackend::~WebBackend() {
    setPortReader({});
    const char* window = EMSCRIPTEN_EVENT_TARGET_WINDOW;
    emscripten_set_keydown_callback(window, nullptr, EM_TRUE, nullptr);
    emscripten_set_keyup_callback(window, nullptr, EM_TRUE, nullptr);
    emscripten_set_blur_callback(window, nullptr, EM_TRUE, nullptr);
    emscripten_set_mousedown_callback(canvas, nullptr, EM_TRUE, nullptr);
    self = nullptr;
    velk_game_ended();
}

void WebBackend::takeInput() {
    while (!inputs_.empty()) {
        const Input input = inputs_.front();
        inputs_.pop_front();
        switch (input.kind) {
        case Input::Kind::character: pressCharacter(static_cast<char>(input.value)); break;
        case Input::Kind::press: pressExtended(input.value); break;
        case Input::Kind::release: releaseExtended(input.value); break;
        }
    }
}

void WebBackend::tellWhetherOnlyNoise() {
    const int onlyNoise = soundIsOnlyNoise() ? 1 : 0;
    if (onlyNoise == onlyNoise_) return;
    onlyNoise_ = onlyNoise;
    velk_sound_only_noise(onlyNoise);
}

void WebBackend::sleepUntil(double t) {
    tellWhetherOnlyNoise();
    velk_wait(startMs_ + t * 1000);
}

// Input wakes the wait and is taken in as it comes, so the page sleeps between events.
void WebBackend::waitUntil(double t) {
    for (;;) {
        takeInput();
        if (now() >= t) return;
        sleepUntil(t);
    }
}

bool WebBackend::waitForInput(double t) {
    if (!woken_ && inputs_.empty()) sleepUntil(t);
    const bool arrived = woken_ || !inputs_.empty();
    woken_ = false;
    return arrived;
}

void WebBackend::wake() {
    woken_ = true;
    velk_wake();
}

void WebBackend::setKeyboardKey(const std::string& code, int bit, bool down, double t) {
    if (down)
        heldKeys_[code] = bit;
    else
        heldKeys_.erase(code);
    int held = 0;
    for (const auto& [key, line] : heldKeys_) held |= line;
    setKeyLine(keyboardLines_, bit, held & bit, t);
}

void WebBackend::setKeyLine(int& sourceLines, int bit, bool down, double t) {
    sourceLines = down ? sourceLines | bit : sourceLines & ~bit;
    const int lines = idleKeyLines & ~(keyboardLines_ | otherLines_);
    if (lines == keyLinesNow_) return;
    keyLinesNow_ = lines;
    keyLines_.record(t, lines);
    wake();
}

char controlCharacter(const std::string& code) {
    if (code == "Enter" || code == "NumpadEnter") return '\r';
    if (code == "Backspace") return '\b';
    if (code == "Escape") return 27;
    return 0;
}

// The one printable ASCII character the key types, or 0 (named keys such as "Shift").
char typedCharacter(const EmscriptenKeyboardEvent& event) {
    if (event.ctrlKey || event.altKey || event.metaKey) return 0;
    if (std::strlen(event.key) != 1 || event.key[0] < ' ' || event.key[0] > '~') return 0;
    return event.key[0];
}

bool WebBackend::keyDown(const EmscriptenKeyboardEvent& event) {
    const std::string code = event.code;
    // A player who reached a button by Tab presses it with Enter or Space; a field takes
    // every key.
    const int focus = velk_focus_on_control();
    if (focus == 2 || ((code == "Enter" || code == "NumpadEnter" || code == "Space") && focus == 1))
        return false;
    const KeyRole role = keyRoleOfCode(code);
    if (code == "Numpad0" && role == KeyRole::straight && keyerSettings().mode != KeyMode::straight) {
        // The keyer's port lines are its paddles: keypad 0 keys straight by its scan code, as
        // on the desktop, repeats and all.
        keypadZeroByScan_ = true;
        inputs_.push_back({Input::Kind::press, scanInsert});
        wake();
        return true;
    }
    if (const int bit = keyLineBit(code)) {
        setKeyboardKey(code, bit, true, seconds(event.timestamp));
        return true;
    }
    // Down and keypad 0 set to be no Morse key: Down is then of no use, keypad 0 types its digit.
    if (code == "ArrowDown" && role == KeyRole::none) return false;
    if (code == "PageUp" || code == "PageDown") {
        stepKeyerSpeed(code == "PageUp" ? keyerSpeedStep : -keyerSpeedStep);
        return true;
    }
    const bool enter = code == "Enter" || code == "NumpadEnter";
    if ((enter && event.altKey) || code == "F11") {
        if (!event.repeat) velk_toggle_fullscreen();
        return true;
    }
    if (const int scan = pcScanCode(code)) {
        inputs_.push_back({Input::Kind::press, scan});
    } else if (const char c = controlCharacter(code)) {
        inputs_.push_back({Input::Kind::character, c});
    } else if (const char typed = typedCharacter(event)) {
        inputs_.push_back({Input::Kind::character, typed});
    } else {
        // Browser shortcuts (Ctrl+R and the like) stay the browser's.
        return false;
    }
    wake();
    return true;
}

bool WebBackend::keyUp(const EmscriptenKeyboardEvent& event) {
    const std::string code = event.code;
    if (code == "Numpad0") releaseKeypadZeroScan();
    if (const int bit = keyLineBit(code)) {
        setKeyboardKey(code, bit, false, seconds(event.timestamp));
        return true;
    }
    if (code == "ArrowDown" && keyRoleOfCode(code) == KeyRole::none) return false;
    if (const int scan = pcScanCode(code)) {
        inputs_.push_back({Input::Kind::release, scan});
        wake();
        return true;
    }
    return false;
}

bool WebBackend::click(const EmscriptenMouseEvent& event) {
    double width = 0;
    double height = 0;
    emscripten_get_element_css_size(canvas, &width, &height);
    if (width <= 0 || height <= 0) return false;
    const int x = static_cast<int>(event.targetX * screenWidth / width);
    const int y = static_cast<int>(event.targetY * screenHeight / height);
    const int key = keyBarBox(x, y);
    if (key == 0) return false;
    inputs_.push_back({Input::Kind::press, scanF1 + key - 1});
    inputs_.push_back({Input::Kind::release, scanF1 + key - 1});
    wake();
    return true;
}

void WebBackend::releaseKeypadZeroScan() {
    if (!keypadZeroByScan_) return;
    keypadZeroByScan_ = false;
    inputs_.push_back({Input::Kind::release, scanInsert});
    wake();
}

// The page lost the keyboard: it hears no key going up any more.
void WebBackend::releaseKeyLines() {
    releaseKeypadZeroScan();
    heldKeys_.clear();
    for (const int bit : {dsrLine, ctsLine, dcdLine}) setKeyLine(keyboardLines_, bit, false, now());
}

class WebSpeaker final : public Speaker {
public:
    explicit WebSpeaker(platform::Language language)
        : language_(language == platform::Language::japanese ? "ja" : "en") {}
    void say(const std::string& utf8Text) override { velk_read_out(utf8Text.c_str(), language_); }
    void stop() override { velk_read_out_stop(); }

private:
    const char* language_;
};

}  // namespace

std::unique_ptr<Backend> makeWebBackend() { return std::make_unique<WebBackend>(); }

std::unique_ptr<Speaker> makeWebSpeaker(platform::Language language) {
    return std::make_unique<WebSpeaker>(language);
}

std::string browserLocale() {
    char locale[64] = {};
    velk_browser_locale(locale, sizeof locale);
    return locale;
}

}  // namespace machine

// The page's Web Serial key reports its lines through here.
extern "C" EMSCRIPTEN_KEEPALIVE void velk_key_line(int bit, int down, double pageMs) {
    if (machine::self) machine::self->setInputLine(bit, down != 0, pageMs);
}

// The synthesiser's sample rate, which the page's audio runs at.
extern "C" EMSCRIPTEN_KEEPALIVE int velk_audio_rate() { return machine::audioRate; }

// [ms] a dot at `wpm` words a minute, for the page's tests to key by.
extern "C" EMSCRIPTEN_KEEPALIVE double velk_dot_ms(double wpm) { return 1000 * platform::dotSeconds(wpm); }

// The page's text field hands over what is typed in it: printable ASCII, Enter and Backspace.
extern "C" EMSCRIPTEN_KEEPALIVE void velk_type_character(int c) {
    const bool control = c == '\r' || c == '\b';
    if (machine::self && (control || (c >= ' ' && c <= '~')))
        machine::self->typeCharacter(static_cast<char>(c));
}

// The page's Web MIDI key hands over each message, which keys as on the desktop.
extern "C" EMSCRIPTEN_KEEPALIVE void velk_midi_message(int status, int note, int velocity, double pageMs) {
    const auto byte = [](int b) { return static_cast<std::uint8_t>(b & 0xff); };
    const auto change = machine::midiKeyChange(byte(status), byte(note), byte(velocity));
    if (machine::self && change) machine::self->setInputLine(change->line, change->down, pageMs);
}

// The page's audio callback pulls the synthesiser through here, at the time of the backend's
// clock that ties the stream to it.
extern "C" EMSCRIPTEN_KEEPALIVE void velk_render_audio(float* out, int count) {
    const double now = machine::self ? machine::self->now() : 0;
    machine::renderAudio(out, static_cast<std::size_t>(std::max(count, 0)), now);
}

// How often the game has come to wait for the operator's keying: the page's tests key when it has.
extern "C" EMSCRIPTEN_KEEPALIVE double velk_operator_turns() {
    return static_cast<double>(machine::operatorTurns());
}

// The text screen's rows as UTF-8 lines: what the page shows, for its tests.
extern "C" EMSCRIPTEN_KEEPALIVE const char* velk_screen_text() {
    static std::string text;
    text.clear();
    for (int row = 1; row <= machine::textRows; ++row) text += machine::textRowUtf8(row) + "\n";
    return text.c_str();
}
