/*
 * Keeps the picture in one static frame and decides when the backend is shown it. Writes to the
 * picture or the cursor mark raise a shared change counter; composing, taking the dirty flag and
 * presenting each compare it with the count they last saw, so one does not use up another's news.
 * The cursor is added in a second buffer, so pixelAt reads the picture without it. presentIfDue
 * shows what framebuffer() composes, at the rate nextPresentTime also reckons with.
 */
#include "platform/machine/screen/framebuffer.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>

#include "platform/machine/machine.h"

namespace machine {
namespace {

constexpr double highestFrameRateHz = 60;

struct Frame {
    std::array<std::uint8_t, screenWidth * screenHeight> picture{};
    std::array<std::uint8_t, screenWidth * screenHeight> shown{};  // picture plus cursor
    std::array<std::uint8_t, screenWidth * screenHeight> presented{};
    // Until a frame has gone out, presented holds zeros the backend was never given, and an
    // all-black picture would wrongly compare equal to it.
    bool presentedOnce = false;
    CursorMark cursor;
    // Counts every change; each consumer remembers the count it last saw.
    std::uint64_t changes = 1;
    // These start at 0 and changes at 1, so each consumer finds work on its first call.
    std::uint64_t composedAt = 0;
    std::uint64_t takenAt = 0;
    std::uint64_t presentedAt = 0;
    double lastPresentTime = -std::numeric_limits<double>::infinity();
};

Frame& frame() {
    static Frame f;
    return f;
}

bool onScreen(int x, int y) { return x >= 0 && x < screenWidth && y >= 0 && y < screenHeight; }

}  // namespace

void setPixel(int x, int y, int colour) {
    if (!onScreen(x, y)) return;
    Frame& f = frame();
    f.picture[y * screenWidth + x] = static_cast<std::uint8_t>(colour & 15);
    ++f.changes;
}

int pixelAt(int x, int y) { return onScreen(x, y) ? frame().picture[y * screenWidth + x] : 0; }

void fillPixels(int x1, int y1, int x2, int y2, int colour) {
    x1 = std::max(x1, 0);
    y1 = std::max(y1, 0);
    x2 = std::min(x2, screenWidth - 1);
    y2 = std::min(y2, screenHeight - 1);
    if (x1 > x2 || y1 > y2) return;
    Frame& f = frame();
    for (int y = y1; y <= y2; ++y)
        std::fill_n(&f.picture[y * screenWidth + x1], x2 - x1 + 1, static_cast<std::uint8_t>(colour & 15));
    ++f.changes;
}

// Rows 0 to 479 moved by 16 copy 464 rows and leave rows 464 to 479 as they were. Nothing moves
// when by reaches the height of the range. The rows are not clipped, so the caller must pass rows
// on the screen.
void moveRowsUp(int first, int last, int by) {
    if (by <= 0 || last - first + 1 <= by) return;
    Frame& f = frame();
    std::memmove(&f.picture[first * screenWidth], &f.picture[(first + by) * screenWidth],
                 static_cast<std::size_t>(last - first + 1 - by) * screenWidth);
    ++f.changes;
}

void clearPicture() {
    Frame& f = frame();
    f.picture.fill(0);
    ++f.changes;
}

void setCursorMark(const CursorMark& mark) {
    Frame& f = frame();
    const CursorMark& old = f.cursor;
    if (old.visible == mark.visible && old.x == mark.x && old.top == mark.top && old.bottom == mark.bottom &&
        old.colour == mark.colour)
        return;
    f.cursor = mark;
    ++f.changes;
}

void resetPresenting() {
    Frame& f = frame();
    f.presentedAt = 0;
    f.presentedOnce = false;
    f.lastPresentTime = -std::numeric_limits<double>::infinity();
}

const std::uint8_t* framebuffer() {
    Frame& f = frame();
    // The whole picture is copied afresh, which also wipes the cursor from its former place.
    if (f.composedAt != f.changes) {
        f.shown = f.picture;
        const CursorMark& c = f.cursor;
        if (c.visible) {
            for (int y = std::max(c.top, 0); y <= std::min(c.bottom, screenHeight - 1); ++y)
                for (int x = std::max(c.x, 0); x < std::min(c.x + 8, screenWidth); ++x)
                    f.shown[y * screenWidth + x] = static_cast<std::uint8_t>(c.colour & 15);
        }
        f.composedAt = f.changes;
    }
    return f.shown.data();
}

bool takeFrameDirty() {
    Frame& f = frame();
    const bool dirty = f.takenAt != f.changes;
    f.takenAt = f.changes;
    return dirty;
}

namespace {

// A 144 Hz display gives 60 and a 50 Hz one 50; a rate of zero or less counts as unknown and gives
// 60.
double presentRateHz() {
    const double refreshHz = backend().displayRefreshHz();
    return refreshHz > 0 ? std::min(refreshHz, highestFrameRateHz) : highestFrameRateHz;
}

}  // namespace

double nextPresentTime() {
    const Frame& f = frame();
    if (f.presentedAt == f.changes) return std::numeric_limits<double>::infinity();
    return f.lastPresentTime + 1 / presentRateHz();
}

void presentIfDue() {
    Frame& f = frame();
    if (f.presentedAt == f.changes) return;
    const double t = now();
    if (t - f.lastPresentTime < 1 / presentRateHz()) return;
    // Drawing that leaves the picture as it was (a needle drawn again where it stands) costs
    // no frame: on a computer without a graphics card a frame costs more than a comparison.
    const std::uint8_t* shown = framebuffer();
    // Marked as seen even if the comparison then drops the frame, so nextPresentTime returns
    // infinity instead of a time already past. lastPresentTime stays put, so a dropped frame does
    // not delay the next real one.
    f.presentedAt = f.changes;
    if (f.presentedOnce && std::equal(f.presented.begin(), f.presented.end(), shown)) return;
    std::copy_n(shown, f.presented.size(), f.presented.begin());
    f.presentedOnce = true;
    backend().present(shown);
    f.lastPresentTime = t;
}

}  // namespace machine
