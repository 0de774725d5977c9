// The picture: 640x480 palette indices as drawn by text and graphics, kept apart from the
// frame a backend is shown, which adds the text cursor on top.
#pragma once

#include <cstdint>

namespace machine {

// Off-screen points are ignored (set) or read as 0 (get).
void setPixel(int x, int y, int colour);
int pixelAt(int x, int y);
// An inclusive rectangle, clipped to the screen.
void fillPixels(int x1, int y1, int x2, int y2, int colour);
// Moves the pixel rows first..last (inclusive) up by `by` rows; the rows left behind keep
// their old pixels for the caller to clear.
void moveRowsUp(int first, int last, int by);
void clearPicture();

// The underline cursor as shown over the picture.
struct CursorMark {
    bool visible = false;
    int x = 0;    // left pixel of the cell
    int top = 0;  // first and last pixel row of the underline
    int bottom = 0;
    int colour = 15;
};
void setCursorMark(const CursorMark& mark);

// Forgets when a frame was last shown, so that the next presentIfDue shows one.
void resetPresenting();
// When presentIfDue next shows a frame, or infinity while the frame shown is current.
double nextPresentTime();

}  // namespace machine
