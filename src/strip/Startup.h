#pragma once

#include "strip/StripWindow.h"

// The Load handler: fits the strip to a third of the screen width at the top centre, scales the
// controls with it, draws the border, shows or hides Exit, writes the version, starts the tick
// and resets the strip's state.
void RunStartup(StripWindow& window);

// The DisplayChanged handler: fits the strip again, as at start-up, to the screen as it stands
// now, and carries on what it was doing. `before` is the scale its offsets were made in.
void RefitToScreen(StripWindow& window, const toolkit::ScreenScale& before);
