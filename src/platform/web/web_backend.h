// The machine in a web page: the screen on a canvas, the sound through Web Audio, the keyboard
// and clicks on the key bar, the Morse key timed by the events' own time stamps. Built with
// Emscripten; the game's waits become the page's (Asyncify), so no game routine changes.
#pragma once

#include <memory>
#include <string>

#include "platform/machine/machine.h"
#include "platform/run.h"

namespace machine {

std::unique_ptr<Backend> makeWebBackend();

// The read-outs in the page's live region beside the canvas, which screen readers read, and
// with "?web-speech" in the address said by the browser's own speech as well.
std::unique_ptr<Speaker> makeWebSpeaker(platform::Language language);

// The browser's first language as a locale: "ja_JP", "en_US".
std::string browserLocale();

}  // namespace machine
