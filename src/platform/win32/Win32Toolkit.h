#pragma once

#include <memory>

#include "platform/win32/UiAutomation.h"
#include "platform/win32/Win32Screen.h"
#include "toolkit/kit/DriverToolkit.h"

namespace win32 {

// The toolkit on Windows: the Win32 driver, the system's clock and the user's locale. The
// screen's figures come from `measure`, UI Automation's calls from `loadUia`.
std::unique_ptr<toolkit::DriverToolkit> NewWin32Toolkit(const toolkit::AppInfo& app,
                                                        ScreenMeasure measure = MeasureScreen,
                                                        UiaLoader loadUia = LoadUiaCore);

}  // namespace win32
