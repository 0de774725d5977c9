// The page has no PNG library: its screen is the canvas, which the browser itself captures.
#include "platform/virtual/screenshot.h"

namespace machine {

std::string writeScreenshot(const std::filesystem::path&) {
    return "the web edition takes no screenshots: capture the page's canvas";
}

}  // namespace machine
