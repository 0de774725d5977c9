#include "platform/sdl/alsa_messages.h"

#include <alsa/asoundlib.h>

namespace machine {
namespace {

// SDL loads the same shared library, so the handler set here is the one it reports through.
void ignore(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

void silenceAlsaMessages() { snd_lib_error_set_handler(ignore); }

}  // namespace machine
