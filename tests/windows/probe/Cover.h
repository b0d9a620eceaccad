#pragma once

#include "platform/win32/Windows.h"

namespace probe {

// Shows a topmost window of one colour over `area` of the screen, raised over every topmost
// window there, as another program's always-on-top window would come up; keeps it there for
// `milliseconds` after it is shown, then closes it. Whether it could.
bool Cover(const RECT& area, COLORREF colour, UINT milliseconds);

}  // namespace probe
