#include "platform/sdl/sdl_backend.h"

#include <SDL.h>
#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/run.h"
#include "platform/sdl/alsa_messages.h"
#include "platform/sdl/display_wait.h"
#include "platform/sdl/midi_key.h"
#include "platform/sdl/sdl_keyboard.h"
#include "platform/serial/serial_key.h"

namespace machine {
namespace {

// Waits for the window's events come in whole milliseconds: the rest of a wait is slept.
constexpr double eventWaitFloorSeconds = 0.002;
// A poll takes in the window's events unless they were taken in this recently: a key-sampling
// tick sees what came in before it, and a poll just after a wait costs no second look.
constexpr double pumpIntervalSeconds = 0.0002;
// The side tone sounds a block after the key changes, plus what the device buffers: 5.3 ms.
constexpr int audioBlockFrames = 256;
// A sound server's client is scheduled among everything else and may be a few milliseconds
// late: the server is asked to keep this much buffered (libpulse reads it, unless the user
// has set it), so that a late block does not run the stream dry.
constexpr const char* soundServerBufferMs = "20";

// The audio thread is scheduled before every ordinary thread where the system lets it: a sound
// server gives a client a few milliseconds of grace. Below the server's own threads (5 by
// default), and failing that, as favoured as the process may make it among the others.
constexpr int audioThreadRealtimePriority = 3;
constexpr int audioThreadNiceness = -11;

void favourAudioThread() {
    sched_param param{};
    param.sched_priority = audioThreadRealtimePriority;
    if (pthread_setschedparam(pthread_self(), SCHED_RR, &param) == 0) return;
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), audioThreadNiceness);
}

struct SdlDestroyer {
    void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
    void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
    void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
};

[[noreturn]] void noDisplay(const char* what) {
    platform::fatal(std::string("no display: ") + what + " (" + SDL_GetError() +
                    "); --headless runs a scripted session without one");
}

// OpenGL drawn by the processor (Mesa's llvmpipe and softpipe where there is no graphics
// card) scales a frame to the window at several times the cost of SDL's own software
// renderer.
bool glDrawsInSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::string(info.name).rfind("opengl", 0) != 0)
        return false;
    constexpr unsigned glRendererName = 0x1F01;  // GL_RENDERER
    using GetString = const unsigned char* (*)(unsigned);
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(glRendererName) : nullptr;
    if (!name) return false;
    const std::string glName(reinterpret_cast<const char*>(name));
    for (const char* software : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast"})
        if (glName.find(software) != std::string::npos) return true;
    return false;
}

// The drivers that draw nowhere: no event comes to them but those pushed.
bool drawsNowhere(const std::string& driver) { return driver == "offscreen" || driver == "dummy"; }

// SDL itself, video and events; the audio subsystem is opened on its own so that it may fail.
struct SdlLibrary {
    SdlLibrary() {
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) noDisplay("cannot start video");
        // With no display server SDL falls back to drawing nowhere; that only makes sense
        // when asked for by name (the tests' dummy driver).
        const std::string driver = SDL_GetCurrentVideoDriver();
        if (drawsNowhere(driver) && !SDL_getenv("SDL_VIDEODRIVER")) {
            SDL_Quit();
            SDL_SetError("no display server found");
            noDisplay("cannot open a window");
        }
    }
    ~SdlLibrary() { SDL_Quit(); }
    SdlLibrary(const SdlLibrary&) = delete;
    SdlLibrary& operator=(const SdlLibrary&) = delete;
};

struct SdlAudio {
    SDL_AudioDeviceID device = 0;

    // The callback reads the time on the backend's clock, which is safe from any thread.
    explicit SdlAudio(Backend& clock) {
        SDL_AudioSpec wanted{};
        wanted.freq = audioRate;
        wanted.format = AUDIO_F32SYS;
        wanted.channels = 1;
        wanted.userdata = &clock;
        wanted.callback = [](void* clock, Uint8* stream, int bytes) {
            static thread_local bool favoured = false;
            if (!favoured) {
                favourAudioThread();
                favoured = true;
            }
            renderAudio(reinterpret_cast<float*>(stream), static_cast<std::size_t>(bytes) / sizeof(float),
                        static_cast<Backend*>(clock)->now());
        };
        SDL_AudioSpec obtained{};
        silenceAlsaMessages();
        // Set before SDL starts any thread of the sound server's library that reads it.
        setenv("PULSE_LATENCY_MSEC", soundServerBufferMs, 0);
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
            wanted.samples = audioBlockFrames;
            device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
        }
        if (device == 0) {
            std::fprintf(stderr, "velk: no audio device: running silent (%s)\n", SDL_GetError());
            return;
        }
        SDL_PauseAudioDevice(device, 0);
    }
    ~SdlAudio() {
        if (device != 0) SDL_CloseAudioDevice(device);
    }
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;
};

class SdlBackend final : public Backend {
public:
    explicit SdlBackend(const SdlOptions& options);
    ~SdlBackend() override;

    double now() override;
    double wallClock() override { return localTime_ ? localEpochSeconds() : jstEpochSeconds(); }
    void waitUntil(double t) override;
    void present(const std::uint8_t* pixels) override;
    double displayRefreshHz() override { return refreshHz_; }
    bool hasAudioDevice() override { return audio_->device != 0; }
    void audioOut(const float*, std::size_t) override {}
    bool clockMovesByItself() override { return true; }
    bool wakesOnInput() override { return true; }
    bool waitForInput(double t) override;
    void wake() override;

private:
    // Machine seconds as a time of the clock the backend sleeps on.
    std::chrono::steady_clock::time_point timePoint(double t) const;
    // SDL's own wait, where the display's connection is not watched.
    void waitForEvents(double t);
    // Takes in the window's events.
    void pumpEvents();
    // Moves what the display sent into SDL's queue, unless the queue was found empty just now.
    void lookAtDisplay();
    void takeQueuedEvents();
    void handleEvent(const SDL_Event& event);
    // The keyer's speed in the window's title while a keyer mode is on.
    void showKeyerInTitle();
    void toggleFullscreen();
    // The refresh rate of the display the window is on.
    void readRefreshRate();
    void showFrame();
    void openMidiKey(const std::string& source);
    void watchKeyPorts();

    const std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    // Declared in the order they are opened, so they close in reverse.
    SdlLibrary library_;
    std::unique_ptr<SDL_Window, SdlDestroyer> window_;
    std::unique_ptr<SDL_Renderer, SdlDestroyer> renderer_;
    std::unique_ptr<SDL_Texture, SdlDestroyer> texture_;
    std::optional<SdlAudio> audio_;
    SdlKeyboard keyboard_;
    // Where the window's events come over a connection the backend can watch (X11), and
    // without a display, the backend sleeps on its own wait; elsewhere on SDL's, which the
    // serial key's watcher ends by pushing an event of its own.
    std::optional<DisplayWait> displayWait_;
    bool ownWait_ = false;
    Uint32 wakeEvent_ = SDL_RegisterEvents(1);
    // [machine seconds] when the window's queue was last found empty: until something comes in
    // or is drawn, a look at it finds nothing.
    double queueSeenEmptyAt_ = -1;
    std::shared_ptr<SerialKey> serialKey_;
    std::shared_ptr<MidiKey> midiKey_;
    bool hasFrame_ = false;
    // The frame last sent to the texture, and the rows of a new one in the texture's colours.
    std::vector<std::uint8_t> lastFrame_ = std::vector<std::uint8_t>(screenWidth * screenHeight);
    std::vector<std::uint32_t> converted_ = std::vector<std::uint32_t>(screenWidth * screenHeight);
    double refreshHz_ = 0;  // [Hz] 0 where the display does not tell
    bool localTime_ = false;
    std::string title_;
    double titleKeyerWpm_ = 0;
};

SdlBackend::SdlBackend(const SdlOptions& options) : localTime_(options.localTime), title_(options.title) {
    // Whole pixels, no vsync: the machine throttles presenting itself.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    const int scale = std::max(1, options.scale);
    window_.reset(SDL_CreateWindow(title_.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   screenWidth * scale, screenHeight * scale, SDL_WINDOW_RESIZABLE));
    if (!window_) noDisplay("cannot open a window");
    SDL_SetWindowMinimumSize(window_.get(), screenWidth, screenHeight);
    readRefreshRate();
    displayWait_.emplace(window_.get());
    // SDL marks each look at the display with an event of its own, which is no input.
    SDL_EventState(SDL_POLLSENTINEL, SDL_IGNORE);
    ownWait_ = displayWait_->watchesDisplay() || drawsNowhere(SDL_GetCurrentVideoDriver());
    renderer_.reset(SDL_CreateRenderer(window_.get(), -1, 0));
    if (!renderer_) noDisplay("cannot draw in the window");
    // A renderer the user named (SDL_RENDER_DRIVER) stays.
    if (!SDL_GetHint(SDL_HINT_RENDER_DRIVER) && glDrawsInSoftware(renderer_.get())) {
        renderer_.reset();
        // SDL would show the software renderer's picture through OpenGL again, as a texture;
        // the display's own shared-memory image costs a fraction of that.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
        if (!renderer_) renderer_.reset(SDL_CreateRenderer(window_.get(), -1, 0));
        if (!renderer_) noDisplay("cannot draw in the window");
    }
    SDL_RenderSetLogicalSize(renderer_.get(), screenWidth, screenHeight);
    SDL_RenderSetIntegerScale(renderer_.get(), SDL_TRUE);
    texture_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                     screenWidth, screenHeight));
    if (!texture_) noDisplay("cannot make the screen texture");
    SDL_StartTextInput();
    if (!options.keySerialDevice.empty())
        serialKey_ = std::make_shared<SerialKey>(
            options.keySerialDevice, [this] { return now(); }, [this] { wake(); });
    if (options.midiSource != midiOff) openMidiKey(options.midiSource);
    watchKeyPorts();
    audio_.emplace(*this);
}

SdlBackend::~SdlBackend() {
    setPortReader({});
    // The watchers push events: they end before SDL does.
    serialKey_.reset();
    midiKey_.reset();
}

void SdlBackend::openMidiKey(const std::string& source) {
    midiKey_ = std::make_shared<MidiKey>(
        source, [this] { return now(); }, [this] { wake(); });
    if (!midiKey_->isOpen()) {
        // Only a player who asked for a source hears why there is none.
        if (!source.empty()) std::fprintf(stderr, "velk: no MIDI key: %s\n", midiKey_->failure().c_str());
        midiKey_.reset();
        return;
    }
    std::string connected;
    for (const std::string& name : midiKey_->connectedAtStart())
        connected += (connected.empty() ? "" : ", ") + name;
    if (connected.empty())
        connected = source.empty()
                        ? "no source yet (one plugged in later is taken)"
                        : "no source named like \"" + source + "\" yet (one plugged in later is taken)";
    std::fprintf(stderr, "velk: MIDI key: %s\n", connected.c_str());
}

// The serial port's lines and the MIDI notes read as one port: a line is down while either holds it.
void SdlBackend::watchKeyPorts() {
    if (serialKey_ && midiKey_) {
        setWatchedPort({[serial = serialKey_, midi = midiKey_](double t) {
                            return serial->statusAt(t) & midi->statusAt(t);
                        },
                        [serial = serialKey_] { return serial->watched(); }});
    } else if (serialKey_) {
        setWatchedPort(watchedPort(serialKey_));
    } else if (midiKey_) {
        setWatchedPort({[midi = midiKey_](double t) { return midi->statusAt(t); }, [] { return true; }});
    }
}

std::chrono::steady_clock::time_point SdlBackend::timePoint(double t) const {
    return start_ +
           std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(t));
}

double SdlBackend::now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

void SdlBackend::waitUntil(double t) {
    if (!ownWait_) {
        waitForEvents(t);
        return;
    }
    for (;;) {
        lookAtDisplay();
        takeQueuedEvents();
        if (now() >= t) return;
        if (!displayWait_->sleep(timePoint(t), false)) {
            queueSeenEmptyAt_ = now();
            return;
        }
        queueSeenEmptyAt_ = -1;
    }
}

void SdlBackend::waitForEvents(double t) {
    pumpEvents();
    for (;;) {
        const double left = t - now();
        if (left <= 0) return;
        // The event wait counts whole milliseconds: the last of the wait is slept on the clock.
        if (left < eventWaitFloorSeconds) {
            std::this_thread::sleep_until(timePoint(t));
            pumpEvents();
            return;
        }
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, static_cast<int>((left - eventWaitFloorSeconds) * 1000) + 1) == 1) {
            handleEvent(event);
            takeQueuedEvents();
        }
    }
}

bool SdlBackend::waitForInput(double t) {
    if (!ownWait_) {
        // Whole milliseconds, rounded up: never a wait of none that would spin.
        const double left = t - now();
        const int ms = left > 0 ? static_cast<int>(std::ceil(left * 1000)) : 0;
        return SDL_WaitEventTimeout(nullptr, ms) == 1;
    }
    lookAtDisplay();
    if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) return true;
    if (displayWait_->sleep(timePoint(t), true)) {
        queueSeenEmptyAt_ = -1;
        return true;
    }
    queueSeenEmptyAt_ = now();
    return false;
}

void SdlBackend::lookAtDisplay() {
    if (now() - queueSeenEmptyAt_ < pumpIntervalSeconds) return;
    SDL_PumpEvents();
    queueSeenEmptyAt_ = now();
}

void SdlBackend::wake() {
    if (ownWait_) {
        displayWait_->wake();
        return;
    }
    SDL_Event event{};
    // With every event number taken, any user event will do: it is no key either.
    event.type = wakeEvent_ == static_cast<Uint32>(-1) ? static_cast<Uint32>(SDL_USEREVENT) : wakeEvent_;
    SDL_PushEvent(&event);
}

void SdlBackend::present(const std::uint8_t* pixels) {
    // Only the rows that changed since the last frame are converted and sent to the texture.
    const auto same = [&](int y) {
        return std::equal(pixels + y * screenWidth, pixels + (y + 1) * screenWidth,
                          lastFrame_.begin() + y * screenWidth);
    };
    int first = 0;
    int last = screenHeight - 1;
    if (hasFrame_) {
        while (first <= last && same(first)) ++first;
        if (first > last) return;
        while (same(last)) --last;
    }
    const int rows = last - first + 1;
    std::copy(pixels + first * screenWidth, pixels + (last + 1) * screenWidth,
              lastFrame_.begin() + first * screenWidth);
    const auto& colours = palette();
    for (int i = 0; i < rows * screenWidth; ++i)
        converted_[i] = 0xff000000u | colours[pixels[first * screenWidth + i] & 0x0f];
    const SDL_Rect area{0, first, screenWidth, rows};
    if (SDL_UpdateTexture(texture_.get(), &area, converted_.data(), screenWidth * 4) != 0) return;
    hasFrame_ = true;
    showFrame();
}

void SdlBackend::pumpEvents() {
    SDL_PumpEvents();
    queueSeenEmptyAt_ = now();
    takeQueuedEvents();
}

void SdlBackend::takeQueuedEvents() {
    SDL_Event event;
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1) handleEvent(event);
    showKeyerInTitle();
}

void SdlBackend::handleEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT: requestClose(); break;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) releaseHeldKeys(keyboard_);
        if (event.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED) readRefreshRate();
        if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
            event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            showFrame();
        break;
    default:
        if (passKeyboardEvent(event, keyboard_)) toggleFullscreen();
        break;
    }
}

void SdlBackend::showKeyerInTitle() {
    const KeyerSettings& keyer = keyerSettings();
    const double shown = keyer.mode == KeyMode::straight ? 0 : keyer.wpm;
    if (shown == titleKeyerWpm_) return;
    titleKeyerWpm_ = shown;
    const std::string title =
        shown == 0 ? title_
                   : title_ + " - keyer " + std::to_string(std::lround(shown)) + " WPM (Page Up / Page Down)";
    SDL_SetWindowTitle(window_.get(), title.c_str());
    queueSeenEmptyAt_ = -1;
}

void SdlBackend::readRefreshRate() {
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window_.get());
    refreshHz_ = display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 ? mode.refresh_rate : 0;
}

void SdlBackend::toggleFullscreen() {
    const bool fullscreen = SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN;
    SDL_SetWindowFullscreen(window_.get(), fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    showFrame();
}

void SdlBackend::showFrame() {
    SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, 255);
    SDL_RenderClear(renderer_.get());
    if (hasFrame_) SDL_RenderCopy(renderer_.get(), texture_.get(), nullptr, nullptr);
    SDL_RenderPresent(renderer_.get());
    // Talking to the display may have read events from its connection.
    queueSeenEmptyAt_ = -1;
}

}  // namespace

std::unique_ptr<Backend> makeSdlBackend(const SdlOptions& options) {
    return std::make_unique<SdlBackend>(options);
}

}  // namespace machine
