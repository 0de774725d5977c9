// State of the logbook subsystem, part of CoreState.
#pragma once

struct LogbookState {};
