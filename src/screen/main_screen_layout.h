// Where the parts of the main screen are that more than one routine draws, restores or
// writes into: the radio panel's left meter, tuning dial and lever, the operator-text area,
// and the text rows of the main screen and of a full-screen page.
#pragma once

// ---- The radio panel, in the panel system's units: y grows upwards ------------------------

struct PanelPoint {
    double x;
    double y;
};

// The left meter's needle turns about its pivot: at rest it leans left, and while a station
// keys it swings right, back a little between the elements.
inline constexpr PanelPoint meterPivot{19, 65};
inline constexpr PanelPoint needleAtRest{13, 69};
inline constexpr PanelPoint needleKeyed{22, 72};
inline constexpr PanelPoint needleBetweenElements{21.5, 72};

// The tuning needle turns about the dial's pivot, where the scale's arcs are centred; the
// hub over it is drawn a unit lower and further left.
inline constexpr PanelPoint dialPivot{45, 55};
inline constexpr PanelPoint dialHub{44, 54};

// The left meter's face, kept as an image that wipes the needle after each text: from its
// lower-left corner to its upper-right one, and put back at the lower-left corner.
inline constexpr PanelPoint meterImageFrom{13, 64};
inline constexpr PanelPoint meterImageTo{25, 75};

// The send/receive lever's two images, raised and lowered, taken from one rectangle and
// shown with their lower-left corner at leverImageAt.
inline constexpr PanelPoint leverImageFrom{103, 32};
inline constexpr PanelPoint leverImageTo{114, 49};
inline constexpr PanelPoint leverImageAt{103, 33};

// ---- Colours that more than one routine draws in -----------------------------------------

inline constexpr int meterNeedleColour = 4;    // red: the meters' needles, the dial, the station's row
inline constexpr int disabledLabelColour = 8;  // dark grey: a key bar label while the key is held
inline constexpr int normalTextColour = 15;    // white

// ---- The operator-text area, in text rows and columns -------------------------------------

// Each shown character takes a cell of two columns, from the first column up to the limit
// (a cell starting there would not fit), on the two rows from the top one.
inline constexpr int textAreaTopRow = 17;
inline constexpr int textAreaBottomRow = 18;
inline constexpr int textAreaFirstColumn = 4;
inline constexpr int textAreaColumnLimit = 75;
inline constexpr int textAreaCellsPerRow = 36;
// A row of the area, or the question asked in it, is wiped by this many blanks.
inline constexpr int textAreaBlankColumns = 72;

// ---- Text viewports, in text rows ----------------------------------------------------------

// The main screen writes on rows 1-25, the viewport the machine starts with; the key bar's
// rows below stay outside it.
inline constexpr int mainScreenTopRow = 1;
inline constexpr int mainScreenBottomRow = 25;
// A full-screen page takes every row.
inline constexpr int pageTopRow = 1;
inline constexpr int pageBottomRow = 30;
