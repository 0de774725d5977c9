// The sound library under SDL on Linux reports every device it cannot open on stderr; the
// machine says once itself that it runs silent.
#pragma once

namespace machine {

// Keeps the ALSA library's own error lines off stderr. Call before SDL opens audio.
void silenceAlsaMessages();

}  // namespace machine
