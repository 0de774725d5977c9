// The real backend under SDL's dummy video and audio drivers: it starts, shows a frame, pulls
// sound through the synthesiser, passes keys to the machine and stops; the serial key refuses
// what is not a serial port.
#include <gtest/gtest.h>

#include <SDL.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/input.h"
#include "platform/machine/input/key_lines.h"
#include "platform/machine/machine.h"
#include "platform/machine/sound/sound.h"
#include "platform/run.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/sdl_keyboard.h"
#include "platform/serial/serial_key.h"
#include "platform/sound.h"
#include "support/sdl_events.h"

namespace {

class SdlBackendTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }

    // The machine running on the SDL backend, as the game would see it.
    void startMachine() {
        backend_ = machine::makeSdlBackend({});
        dataDir_ = std::filesystem::temp_directory_path() / ("velk-sdl-test-" + std::to_string(getpid()));
        std::filesystem::create_directories(dataDir_);
        machine::Config config;
        config.dataDir = dataDir_;
        machine::start(*backend_, config);
    }

    void TearDown() override {
        if (!dataDir_.empty()) {
            machine::stop();
            std::filesystem::remove_all(dataDir_);
        }
        backend_.reset();
    }

    std::unique_ptr<machine::Backend> backend_;
    std::filesystem::path dataDir_;
};

TEST_F(SdlBackendTest, StartsPresentsWaitsAndStops) {
    backend_ = machine::makeSdlBackend({});
    EXPECT_TRUE(backend_->hasAudioDevice());
    const std::vector<std::uint8_t> frame(machine::screenWidth * machine::screenHeight, 1);
    backend_->present(frame.data());
    const double until = backend_->now() + 0.05;
    backend_->waitUntil(until);
    EXPECT_GE(backend_->now(), until);
    backend_.reset();

    // A second window after the first has gone.
    backend_ = machine::makeSdlBackend({.keySerialDevice = "", .scale = 1});
    backend_->present(frame.data());
}

TEST_F(SdlBackendTest, TheDevicePullsTheSynthesisedSound) {
    startMachine();
    const std::int64_t before = machine::audioPosition();
    platform::tone(950, 1);
    platform::silence(1);
    const double giveUp = machine::now() + 5;
    while (machine::audioPosition() == before && machine::now() < giveUp)
        machine::waitUntil(machine::now() + 0.01);
    EXPECT_GT(machine::audioPosition(), before);
}

// Pushes the events and returns every key the machine buffered for them.
std::string keysFor(std::vector<SDL_Event> events) {
    for (SDL_Event& e : events) SDL_PushEvent(&e);
    // A wait on the clock takes the window's events in; a poll alone need not.
    platform::countedLoop(1);
    std::string keys;
    for (std::string key = platform::pollKey(); !key.empty(); key = platform::pollKey()) keys += key;
    return keys;
}

TEST_F(SdlBackendTest, KeysReachTheKeyboardBuffer) {
    startMachine();
    const struct {
        const char* name;
        std::vector<SDL_Event> events;
        std::string keys;
    } cases[] = {
        {"text", {textEvent("aZ5 ")}, "aZ5 "},
        {"non-ASCII text", {textEvent("\xc3\xa9")}, ""},
        {"Enter", {keyEvent(SDL_KEYDOWN, SDL_SCANCODE_RETURN, SDLK_RETURN)}, "\r"},
        {"Backspace", {keyEvent(SDL_KEYDOWN, SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE)}, "\b"},
        {"Esc", {keyEvent(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE, SDLK_ESCAPE)}, "\x1b"},
        // The function keys' events are off after start, so they arrive as extended keys.
        {"F1", {keyEvent(SDL_KEYDOWN, SDL_SCANCODE_F1, SDLK_F1)}, std::string("\0\x3b", 2)},
        {"F10", {keyEvent(SDL_KEYDOWN, SDL_SCANCODE_F10, SDLK_F10)}, std::string("\0\x44", 2)},
        {"F12", {keyEvent(SDL_KEYDOWN, SDL_SCANCODE_F12, SDLK_F12)}, std::string("\0\x86", 2)},
        {"cursor left", {keyEvent(SDL_KEYDOWN, SDL_SCANCODE_LEFT, SDLK_LEFT)}, std::string("\0\x4b", 2)},
        {"cursor right", {keyEvent(SDL_KEYDOWN, SDL_SCANCODE_RIGHT, SDLK_RIGHT)}, std::string("\0\x4d", 2)},
        {"keypad 0 is a key, not a digit",
         {keyEvent(SDL_KEYDOWN, SDL_SCANCODE_KP_0, SDLK_KP_0), textEvent("0"),
          keyEvent(SDL_KEYUP, SDL_SCANCODE_KP_0, SDLK_KP_0)},
         std::string("\0\x52", 2)},
        {"Alt+Enter toggles fullscreen only",
         {keyEvent(SDL_KEYDOWN, SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT)},
         ""},
    };
    for (const auto& c : cases) EXPECT_EQ(keysFor(c.events), c.keys) << c.name;
}

TEST_F(SdlBackendTest, KeypadZeroTheDownArrowAndBothCtrlKeysAreTheStraightKey) {
    startMachine();
    const int idle = platform::readKeyPort();
    const auto down = [&] {
        keysFor({});
        return platform::keyIsDown(idle);
    };
    EXPECT_FALSE(down());

    const struct {
        SDL_Scancode code;
        SDL_Keycode key;
        int scan;
    } straightKeys[] = {{SDL_SCANCODE_KP_0, SDLK_KP_0, platform::scanInsert},
                        {SDL_SCANCODE_DOWN, SDLK_DOWN, platform::scanDown}};
    for (const auto& k : straightKeys) {
        SDL_Event press = keyEvent(SDL_KEYDOWN, k.code, k.key);
        SDL_PushEvent(&press);
        EXPECT_TRUE(down()) << k.scan;
        EXPECT_EQ(platform::readKeyboardScan(), k.scan);
        press = keyEvent(SDL_KEYUP, k.code, k.key);
        SDL_PushEvent(&press);
        EXPECT_FALSE(down()) << k.scan;
    }

    const struct {
        SDL_Event event;
        bool down;
    } steps[] = {
        {keyEvent(SDL_KEYDOWN, SDL_SCANCODE_LCTRL, SDLK_LCTRL), true},
        {keyEvent(SDL_KEYDOWN, SDL_SCANCODE_RCTRL, SDLK_RCTRL), true},
        {keyEvent(SDL_KEYUP, SDL_SCANCODE_LCTRL, SDLK_LCTRL), true},
        {keyEvent(SDL_KEYUP, SDL_SCANCODE_RCTRL, SDLK_RCTRL), false},
        {keyEvent(SDL_KEYDOWN, SDL_SCANCODE_RCTRL, SDLK_RCTRL), true},
    };
    for (const auto& s : steps) {
        SDL_Event e = s.event;
        SDL_PushEvent(&e);
        EXPECT_EQ(down(), s.down);
    }

    // Losing the keyboard lets go of a held key, so the side tone cannot stick.
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&focus);
    EXPECT_FALSE(down());
}

TEST_F(SdlBackendTest, ClosingTheWindowEndsTheProgram) {
    startMachine();
    bool closeHandlerRan = false;
    platform::onClose([&] { closeHandlerRan = true; });
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_THROW(machine::waitUntil(machine::now() + 0.01), machine::ProgramEnd);
    EXPECT_TRUE(closeHandlerRan);
}

TEST_F(SdlBackendTest, ExtendedKeysHaveTheirPcScanCodes) {
    const struct {
        SDL_Scancode sdl;
        int pc;
    } keys[] = {{SDL_SCANCODE_F1, 59},   {SDL_SCANCODE_F5, 63},    {SDL_SCANCODE_F10, 68},
                {SDL_SCANCODE_F11, 133}, {SDL_SCANCODE_F12, 134},  {SDL_SCANCODE_UP, 72},
                {SDL_SCANCODE_LEFT, 75}, {SDL_SCANCODE_RIGHT, 77}, {SDL_SCANCODE_DOWN, 80},
                {SDL_SCANCODE_KP_0, 82}, {SDL_SCANCODE_A, 0},      {SDL_SCANCODE_INSERT, 0}};
    for (const auto& k : keys) EXPECT_EQ(machine::pcScanCode(k.sdl), k.pc) << SDL_GetScancodeName(k.sdl);
}

TEST_F(SdlBackendTest, AWaitForInputEndsAtAKeyOrAWakeFromAnotherThreadAndTakesNothingIn) {
    startMachine();
    ASSERT_TRUE(backend_->wakesOnInput());
    keysFor({});  // what the window's opening brought
    EXPECT_FALSE(backend_->waitForInput(machine::now() + 0.02));
    // A key waiting: the wait ends at once and the key is still there for the next wait.
    SDL_Event key = textEvent("k");
    SDL_PushEvent(&key);
    EXPECT_TRUE(backend_->waitForInput(machine::now() + 60));
    EXPECT_TRUE(backend_->waitForInput(machine::now() + 60));
    EXPECT_EQ(keysFor({}), "k");
    // The serial key's watcher ends a wait from its own thread.
    std::thread watcher([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        backend_->wake();
    });
    const double start = machine::now();
    EXPECT_TRUE(backend_->waitForInput(start + 60));
    EXPECT_LT(machine::now() - start, 30);
    watcher.join();
    EXPECT_EQ(keysFor({}), "");  // its event is no key
}

TEST_F(SdlBackendTest, AKeyReaderSetBeforeTheMachineStartsStays) {
    // As the backend does with the serial key: the reader is in place before the start.
    bool dsrActive = false;
    machine::setPortReader(
        [&] { return dsrActive ? machine::idleKeyLines & ~machine::dsrLine : machine::idleKeyLines; });
    startMachine();
    const int idle = platform::readKeyPort();
    dsrActive = true;
    EXPECT_TRUE(platform::keyIsDown(idle));
    dsrActive = false;
    EXPECT_FALSE(platform::keyIsDown(idle));
    machine::setPortReader({});
}

TEST_F(SdlBackendTest, AnUnusableSerialDeviceIsAClearError) {
    const struct {
        const char* device;
        const char* reason;
    } cases[] = {{"/nonexistent/ttyUSB7", "No such file"}, {"/dev/null", "not a serial port"}};
    for (const auto& c : cases) {
        try {
            machine::SerialKey key(
                c.device, [] { return 0.0; }, [] {});
            ADD_FAILURE() << c.device << " opened";
        } catch (const platform::FatalError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find(c.device), std::string::npos) << message;
            EXPECT_NE(message.find(c.reason), std::string::npos) << message;
        }
    }
    // The backend refuses to start with it, and a backend can start after the refusal.
    EXPECT_THROW(machine::makeSdlBackend({.keySerialDevice = "/dev/null"}), platform::FatalError);
    backend_ = machine::makeSdlBackend({});
}

}  // namespace
