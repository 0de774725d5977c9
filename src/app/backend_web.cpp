#include "app/backend.h"
#include "platform/web/web_backend.h"

namespace app {

// The page has one machine: its window is the canvas, its clock the page's.
std::unique_ptr<machine::Backend> makeBackend(const Options&, const LanguagePick&) {
    return machine::makeWebBackend();
}

std::string editionLocale() { return ""; }

}  // namespace app
