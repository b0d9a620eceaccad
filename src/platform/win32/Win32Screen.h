#pragma once

#include <functional>

#include "toolkit/Driver.h"

namespace win32 {

// The primary monitor as the system reports it now: its size in pixels and its twips per pixel
// from its own DPI. The process is per-monitor DPI-aware, so these are the monitor's real
// pixels, never a picture the system scales.
toolkit::ScreenMetrics MeasureScreen();

// Where a driver takes the screen's figures from: MeasureScreen, or a test's own.
using ScreenMeasure = std::function<toolkit::ScreenMetrics()>;

}  // namespace win32
