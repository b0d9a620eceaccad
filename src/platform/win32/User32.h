#pragma once

#include "toolkit/WindowManager.h"

namespace win32 {

// The strip's two window-manager calls, straight to user32.
class User32 : public toolkit::WindowManager {
 public:
  toolkit::BOOL GetCursorPos(toolkit::POINT* point) override;
  toolkit::BOOL SetWindowPos(toolkit::HWND hwnd, toolkit::HWND insertAfter, std::int32_t x,
                             std::int32_t y, std::int32_t cx, std::int32_t cy,
                             std::uint32_t flags) override;
};

}  // namespace win32
