// PNG pictures of the screen as the user sees it, at 640x480.
#pragma once

#include <filesystem>
#include <string>

namespace machine {

// Writes the current frame; returns "" or what went wrong.
std::string writeScreenshot(const std::filesystem::path& file);

}  // namespace machine
