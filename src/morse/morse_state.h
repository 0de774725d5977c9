// State of the morse subsystem, part of CoreState.
#pragma once

struct MorseState {};
