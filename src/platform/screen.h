// The screen: the text screen, graphics and images. Text on it is Shift-JIS (text.h).
//
// Each group's heading names its file in platform/machine/screen/, which every backend shares.
#pragma once

#include <cstdint>
#include <numbers>
#include <string>
#include <variant>
#include <vector>

namespace platform {

// ---- The text screen: text.cpp; selectScreen screen.cpp, printUsing print_using.cpp ----

inline constexpr int textColumns = 80;
inline constexpr int textRows = 30;
// 640x480, 16 colours, the text grid of textColumns x textRows; resets viewports, window and
// text colour.
void selectScreen();

void locate(int row, int column);
// Also shows the underline cursor between the two scan lines (0..15 of the cell).
void locate(int row, int column, int startScan, int stopScan);
int cursorRow();
int cursorColumn();

void printText(const std::string& text, bool newline = false);
void printNumber(double value, bool newline = false);
// "#" runs are right-aligned numeric fields, "&" a whole text field; a number too wide for
// its field is printed whole behind "%".
using UsingValue = std::variant<double, std::string>;
void printUsing(const std::string& format, const std::vector<UsingValue>& values, bool newline = false);

void setTextColour(int colour);
int textColour();
// Row 1..30 of the text grid as shown (Shift-JIS), the blanks at its end left out.
std::string textRow(int row);

// 0 whole screen, 1 graphics viewport (whole screen when none), 2 text viewport.
void clearScreen(int region);
// Graphics viewport when one is set, else the whole screen.
void clearScreen();
void setTextViewport(int top, int bottom);
void resetTextViewport();

// ---- Graphics (coordinates in the current window's units) ---------------------------------

// The viewport and window: graphics_view.cpp.
void setViewport(int x1, int y1, int x2, int y2);
void resetViewport();
void setWindow(double x1, double y1, double x2, double y2, bool screenOriented);
void resetWindow();

// Lines and boxes: lines.cpp; circles and arcs: circle.cpp; fills: flood_fill.cpp.
enum class Shape { line, box, filledBox };
void drawLine(double x1, double y1, double x2, double y2, int colour, Shape shape = Shape::line);
// Angles in radians, counter-clockwise; a negative angle also draws the radius to that end.
void drawCircle(double x, double y, double radius, int colour, double startAngle = 0,
                double endAngle = 2 * std::numbers::pi, double aspect = 1.0);
void floodFill(double x, double y, int paintColour, int borderColour);

// Images: image.cpp.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // row by row from the top
};
void captureImage(double x1, double y1, double x2, double y2, Image& image);
// In a window with y growing upwards the point is the image's lower-left corner, otherwise
// its upper-left corner. Overwrites the pixels.
void putImage(double x, double y, const Image& image);

}  // namespace platform
