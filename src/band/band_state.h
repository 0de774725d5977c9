// State of the band subsystem, part of CoreState.
#pragma once

struct BandState {};
