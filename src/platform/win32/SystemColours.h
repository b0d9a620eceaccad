#pragma once

#include <cstdint>

#include "platform/win32/Windows.h"

namespace win32 {

// A toolkit colour as the system draws it: 0x00BBGGRR is a COLORREF already; a system colour
// (high bit set, index in the low byte) is the user's current one from GetSysColor. Raises
// ToolkitFailure for an index that names no system colour.
COLORREF ToColorRef(std::uint32_t colour);

}  // namespace win32
