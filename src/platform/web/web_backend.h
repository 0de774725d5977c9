// The machine in a web page: the screen on a canvas, the sound through Web Audio, the keyboard
// and clicks on the key bar, the Morse key timed by the events' own time stamps. Built with
// Emscripten; the game's waits become the page's (Asyncify), so no game routine changes.
#pragma once

#include <memory>

#include "platform/machine/machine.h"

namespace machine {

std::unique_ptr<Backend> makeWebBackend();

}  // namespace machine
