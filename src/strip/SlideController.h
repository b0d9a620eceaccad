#pragma once

#include "strip/StripWindow.h"

// The Timer handler, one tick every 30 ms: writes the date and time, asserts the strip as
// topmost every 67 ticks, reads the cursor, decides whether it is over the strip and slides the
// strip one step towards shown or hidden.
void RunTick(StripWindow& window);
