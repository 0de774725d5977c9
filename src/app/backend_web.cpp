#include "app/backend.h"

#include <emscripten.h>

#include <string>

#include "app/keying.h"
#include "app/morse_read_out.h"
#include "app/option_list.h"
#include "platform/run.h"
#include "platform/sound.h"
#include "platform/web/web_backend.h"

namespace app {

// The page has one machine: its window is the canvas, its clock the page's.
// The page takes its MIDI key through the browser's Web MIDI, when the player asks for it.
std::unique_ptr<machine::Backend> makeBackend(const Options&, const LanguagePick&, const std::string&) {
    return machine::makeWebBackend();
}

std::unique_ptr<machine::Speaker> makeSpeaker(const Options&, const ReadOutSettings& readOut,
                                              platform::Language language) {
    switch (readOut.mode) {
    case platform::ReadOutMode::morse: return std::make_unique<MorseReadOut>(readOut.morseWpm);
    case platform::ReadOutMode::speech: return machine::makeWebSpeaker(language);
    case platform::ReadOutMode::off: break;
    }
    return nullptr;
}

// The page's settings panel offers what the option list gives it (settings_panel.js).
extern "C" const char* velk_settings_choices() {
    static const std::string choices = optionsForPanel();
    return choices.c_str();
}

std::string editionLocale() { return machine::browserLocale(); }

// Packed into the page's data at this path (cmake/web.cmake).
std::filesystem::path editionFontFile() { return "/velk.glyphs"; }

}  // namespace app

// The Morse code of a character ("" for none) from the scripts' table: the page's tests key by it.
extern "C" EMSCRIPTEN_KEEPALIVE const char* velk_morse_code(int character) {
    static std::string code;
    std::string error;
    const auto codes = app::morseCodes(std::string(1, static_cast<char>(character)), error);
    code = codes && !codes->empty() ? codes->front() : "";
    return code.c_str();
}
