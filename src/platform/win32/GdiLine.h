#pragma once

#include "platform/win32/Windows.h"

namespace win32 {

// A one-pixel line from (x1, y1) up to but not including (x2, y2): GDI paints a line's first
// point and leaves out its last, as the toolkit's lines do.
void DrawLine(HDC dc, int x1, int y1, int x2, int y2, COLORREF colour);

}  // namespace win32
