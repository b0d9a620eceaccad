#pragma once

#include <cstdint>

#include "platform/win32/Windows.h"

namespace win32 {

// A 32-bit top-down DIB section, `width` by `height`: its pixels are words laid out as a form's
// image holds them (0x00RRGGBB, rows from the top), so rows copy between the two as they stand.
// Raises ToolkitFailure when the system cannot make it.
HBITMAP CreateImageBitmap(int width, int height, std::uint32_t** bits);

}  // namespace win32
