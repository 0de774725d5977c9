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
// A line of the game's own in the operator-text area, after the operator's last text (on
// the next row, or the area scrolled by one, where it does not fit); the next over clears it.
void showAfterOperatorText(CoreState& s, const std::string& line);
void showLeverRaised(CoreState& s);
void showLeverLowered(CoreState& s);
void rebuildMainScreen(CoreState& s);
// The panel's graphics system (viewport and window), which drawing routines restore.
void selectPanelSystem();
