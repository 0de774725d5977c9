/*
 * Encodes the machine's framebuffer, whose bytes are palette indices, as a 16-colour PNG through
 * libpng. Failures to open, allocate or encode come back as text, and a scope guard closes the
 * file whichever way the function leaves.
 */
#include "platform/virtual/screenshot.h"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>

#include "platform/machine/machine.h"

namespace machine {
namespace {

struct FileCloser {
    std::FILE* file;
    ~FileCloser() {
        if (file) std::fclose(file);
    }
};

}  // namespace

std::string writeScreenshot(const std::filesystem::path& file) {
    FileCloser out{std::fopen(file.c_str(), "wb")};
    if (!out.file) return std::strerror(errno);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return "out of memory";
    }
    // libpng reports an error by jumping back to here, so this must come before the first call
    // that can fail. png and info are set earlier and stay unchanged, so both are still valid to
    // destroy.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return "cannot write the picture";
    }
    png_init_io(png, out.file);
    png_set_IHDR(png, info, screenWidth, screenHeight, 4, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_color colours[16];
    for (int i = 0; i < 16; ++i) {
        const std::uint32_t rgb = palette()[i];
        // 0x12AB34 splits into red 0x12, green 0xAB and blue 0x34.
        colours[i] = {static_cast<png_byte>(rgb >> 16), static_cast<png_byte>(rgb >> 8),
                      static_cast<png_byte>(rgb)};
    }
    png_set_PLTE(png, info, colours, 16);
    png_write_info(png, info);
    // The rows hold one pixel per byte; packing puts two 4-bit indices into each file byte.
    png_set_packing(png);
    const std::uint8_t* pixels = framebuffer();
    for (int y = 0; y < screenHeight; ++y)
        png_write_row(png, pixels + static_cast<std::size_t>(y) * screenWidth);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Flushing reports a full disk here, while a result can still be returned; the closer's
    // destructor has no way to.
    if (std::fflush(out.file) != 0) return std::strerror(errno);
    return "";
}

}  // namespace machine
