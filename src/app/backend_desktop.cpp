/*
 * Builds the machine and the speaker of the desktop edition from the resolved options. A run with
 * a screen gets the SDL window, and a headless one the virtual machine.
 */
#include "app/backend.h"
#include "app/morse_read_out.h"
#include "platform/run.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sound.h"
#include "platform/speech/speech_dispatcher.h"
#include "platform/virtual/virtual_backend.h"

namespace app {

std::unique_ptr<machine::Backend> makeBackend(const Options& options, const LanguagePick& language,
                                              const std::string& midiSource) {
    if (!options.headless) {
        machine::SdlOptions sdl;
        sdl.title = windowTitle(language);
        sdl.keySerialDevice = options.keySerial.value_or("");
        sdl.midiSource = midiSource;
        sdl.localTime = options.localTime;
        return machine::makeSdlBackend(sdl);
    }
    // The present time counts only when no start was given: a set options.start wins over it, and
    // with it over localTime.
    const double now = options.localTime ? machine::localEpochSeconds() : machine::jstEpochSeconds();
    auto backend = std::make_unique<machine::VirtualBackend>(options.start.value_or(now));
    // Only this virtual machine is given start and wav; the window's branch above returns without
    // reading either.
    if (options.wav) backend->captureAudio(*options.wav);
    return backend;
}

std::unique_ptr<machine::Speaker> makeSpeaker(const Options& options, const ReadOutSettings& readOut,
                                              platform::Language language) {
    switch (readOut.mode) {
    case platform::ReadOutMode::morse: return std::make_unique<MorseReadOut>(readOut.morseWpm);
    case platform::ReadOutMode::speech:
        // Null means no speaker, for headless speech as for off, so callers must allow for it;
        // Morse is made in headless runs too.
        return options.headless ? nullptr : machine::makeSpeechDispatcherSpeaker(language);
    case platform::ReadOutMode::off: break;
    }
    return nullptr;
}

std::string editionLocale() { return messagesLocale(); }

std::filesystem::path editionFontFile() { return machine::Config().fontFile; }

}  // namespace app
