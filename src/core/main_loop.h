// The listening loop that runs for the rest of the program once start-up is done.
#pragma once

struct CoreState;

[[noreturn]] void mainLoop(CoreState& s);
