// The machine the options ask for: the desktop's window or virtual machine, or the web page.
// Each edition links the one definition it has.
#pragma once

#include <filesystem>
#include <memory>

#include "app/language_choice.h"
#include "app/options.h"
#include "platform/machine/machine.h"
#include "platform/run.h"

namespace app {

// midiSource: as app::midiSource resolves it from the command line and the settings file.
std::unique_ptr<machine::Backend> makeBackend(const Options& options, const LanguagePick& language,
                                              const std::string& midiSource);

// The locale the edition's screens may take their language from: the environment's on the
// desktop; none in the page, whose language stays the game's own unless a setting names one.
std::string editionLocale();

// The glyphs the screen draws: Debian's Unifont on the desktop, the build's compact file of
// the glyphs the game can draw in the page.
std::filesystem::path editionFontFile();

// What says the read-outs: Morse at their own pitch, the edition's speech, or nothing (a
// headless run keeps them in its transcript only).
std::unique_ptr<machine::Speaker> makeSpeaker(const Options& options, const ReadOutSettings& readOut,
                                              platform::Language language);

}  // namespace app
