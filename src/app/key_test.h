// velk --key-test: what each key source sees, in the window and on standard output, so that
// a player can try an adapter before playing.
#pragma once

namespace app {

// Shows every change of every key source with how long the key or line stood before it, until
// Esc or the window closes. Runs on a started machine, as the game does.
void runKeyTest();

}  // namespace app
