#pragma once

#include <cstdint>

namespace toolkit {

// The window manager's types and constants, under the names the strip's logic uses.
using HWND = std::int32_t;
using BOOL = std::int32_t;

struct POINT {
  std::int32_t x;
  std::int32_t y;
};

inline constexpr HWND HWND_TOPMOST = -1;
inline constexpr HWND HWND_NOTOPMOST = -2;

inline constexpr std::uint32_t SWP_NOSIZE = 0x0001;
inline constexpr std::uint32_t SWP_NOMOVE = 0x0002;
inline constexpr std::uint32_t SWP_NOACTIVATE = 0x0010;
inline constexpr std::uint32_t SWP_SHOWWINDOW = 0x0040;

// The two window-manager calls the strip makes. Each backend implements them on its platform.
class WindowManager {
 public:
  virtual ~WindowManager() = default;

  // Writes the cursor's position in screen pixels (origin at the primary monitor's top-left) and
  // returns non-zero; returns 0 and writes nothing when the position cannot be read.
  virtual BOOL GetCursorPos(POINT* point) = 0;

  // Places the window `hwnd` in the stacking order after `insertAfter` (HWND_TOPMOST: above
  // every window that is not topmost) and moves, sizes and shows it as `flags` say. Returns
  // non-zero on success.
  virtual BOOL SetWindowPos(HWND hwnd, HWND insertAfter, std::int32_t x, std::int32_t y,
                            std::int32_t cx, std::int32_t cy, std::uint32_t flags) = 0;
};

}  // namespace toolkit
