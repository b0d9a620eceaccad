#pragma once

#include "strip/StripWindow.h"
#include "toolkit/kit/Numbers.h"

// The Timer handler, one tick every 30 ms: writes the date and time, asserts the strip as
// topmost every 67 ticks, reads the cursor, decides whether it is over the strip and slides the
// strip one step towards shown or hidden.
void RunTick(StripWindow& window);

// Puts the window's top at HomeTop less SlideOffset, where the slide has it.
void PlaceAtSlideOffset(StripWindow& window);

// The SlideOffset at which a strip `heightTwips` high counts as hidden: all but its last three
// pixel rows are above the screen's top edge.
toolkit::Real HiddenOffset(float heightTwips, float twipsPerPixelY);
