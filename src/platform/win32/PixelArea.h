#pragma once

#include "platform/win32/Windows.h"

namespace win32 {

// The pixels a control covers, from its geometry in fractional pixels. Each edge is rounded on
// its own (half to even, as the toolkit rounds), so controls laid edge to edge meet without a
// gap or an overlap.
RECT PixelArea(float left, float top, float width, float height);

}  // namespace win32
