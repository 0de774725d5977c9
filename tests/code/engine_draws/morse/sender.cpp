#include "screen/main_screen.h"
