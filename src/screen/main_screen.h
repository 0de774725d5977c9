// The main screen: frames, title, status fields and key bar around the radio panel.
#pragma once

#include <string>

struct CoreState;

void drawFrames(CoreState& s);
void drawKeyBarAndStatus(CoreState& s);
void showSendSpeed(CoreState& s);
void showWorkedCounts(CoreState& s);
void showBand(CoreState& s);
void showClock(CoreState& s);
void homeTextCursor(CoreState& s);
void showLeverRaised(CoreState& s);
void showLeverLowered(CoreState& s);
void rebuildMainScreen(CoreState& s);
// What start-up (or the menu) is reading, on the loading page's row 18.
void showLoadingLine(const std::string& line);
// The panel's graphics system (viewport and window), which drawing routines restore.
void selectPanelSystem();
// The frames' graphics system, in which the main screen is built.
void selectFrameSystem();
