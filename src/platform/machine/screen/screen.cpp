// Resetting the screen and selecting the screen mode.
#include "platform/machine/screen/screen.h"

#include "platform/machine/screen/font.h"
#include "platform/machine/screen/framebuffer.h"
#include "platform/machine/screen/graphics_view.h"
#include "platform/machine/screen/text.h"
#include "platform/screen.h"

namespace machine {

void resetScreen(const std::filesystem::path& fontFile) {
    loadFont(fontFile);
    clearPicture();
    resetTextGrid();
    resetGraphicsView();
    resetPresenting();
}

}  // namespace machine

namespace platform {

// The one mode there is; selecting it again resets the viewports, the window and the text
// colour, and leaves the picture and the cursor alone.
void selectScreen() {
    machine::resetGraphicsView();
    resetTextViewport();
    setTextColour(15);
}

}  // namespace platform
