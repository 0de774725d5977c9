// F10: three pages of help, the commands to key and the keys to press, then how to play.
#pragma once

struct CoreState;

// Each page waits for one key; after the third the main screen is rebuilt.
void showHelp(CoreState& s);
