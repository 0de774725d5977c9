// The machine the options ask for: the desktop's window or virtual machine, or the web page.
// Each edition links the one definition it has.
#pragma once

#include <memory>

#include "app/options.h"
#include "platform/machine/machine.h"
#include "platform/platform.h"

namespace app {

std::unique_ptr<machine::Backend> makeBackend(const Options& options, platform::Language language);

// What says the read-outs: Morse at their own pitch, the edition's speech, or nothing (a
// headless run keeps them in its transcript only).
std::unique_ptr<machine::Speaker> makeSpeaker(const Options& options, const ReadOutSettings& readOut,
                                              platform::Language language);

}  // namespace app
