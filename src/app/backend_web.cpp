#include "app/backend.h"
#include "platform/web/web_backend.h"

namespace app {

// The page has one machine: its window is the canvas, its clock the page's.
// The page takes its MIDI key through the browser's Web MIDI, when the player asks for it.
std::unique_ptr<machine::Backend> makeBackend(const Options&, const LanguagePick&, const std::string&) {
    return machine::makeWebBackend();
}

std::string editionLocale() { return ""; }

}  // namespace app
