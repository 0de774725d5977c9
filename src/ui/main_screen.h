// The main screen: radio panel, frames, title, status fields and key bar.
#pragma once

struct CoreState;

void drawPanel(CoreState& s);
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
// The panel's graphics system (viewport and window), which drawing routines restore.
void selectPanelSystem();
// The dial's tuning needle at dialAngle degrees (90 = straight up), in the panel system.
void drawTuningNeedle(int dialAngle, int colour);
