#include "screen/texts.h"
