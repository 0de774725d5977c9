// The screen as the rest of the machine sees it.
#pragma once

#include <filesystem>

namespace machine {

// Loads the font (once per file) and blanks everything: picture, text grid and cursor,
// viewports, window, text colour; the next presentIfDue shows a frame. Called by start.
void resetScreen(const std::filesystem::path& fontFile);

}  // namespace machine
