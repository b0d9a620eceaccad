#pragma once

#include "toolkit/Driver.h"

namespace win32 {

// The primary monitor as the system reports it now: its size in pixels and its twips per pixel
// from the system's dots per inch. The process is DPI-aware, so these are real pixels.
toolkit::ScreenMetrics MeasureScreen();

}  // namespace win32
