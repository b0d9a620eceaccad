#pragma once

#include "strip/StripWindow.h"

// The Load handler: fits the strip to a third of the screen width at the top centre, scales the
// controls with it, draws the border, shows or hides Exit, writes the version, starts the tick
// and resets the strip's state.
void RunStartup(StripWindow& window);
