// The coach's page, opened with the cursor-up key from the main screen: the last over's
// sending figures against standard timing with histograms of its press and gap lengths, then
// what was sent in the last contact, both ways. Any key turns a screen; the last one gives
// back the main screen as it was.
#pragma once

struct CoreState;

// The histograms' boxes on the screen, in pixels: bars stand on the bottom edge.
struct PlotBox {
    int left, top, right, bottom;
};
inline constexpr PlotBox pressPlot{24, 256, 303, 431};
inline constexpr PlotBox gapPlot{336, 256, 615, 431};
inline constexpr int barColour = 11;         // light cyan
inline constexpr int letterMarkColour = 14;  // yellow: dots from dashes, elements from letters
inline constexpr int wordMarkColour = 12;    // light red: letters from words

void showFistPage(CoreState& s);
