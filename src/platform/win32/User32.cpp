/*
 * Forwards the toolkit's calls to the user32 functions of the same names, converting points and
 * handles on the way.
 */
#include "platform/win32/User32.h"

#include "platform/win32/Handles.h"
#include "platform/win32/Windows.h"

namespace win32 {

toolkit::BOOL User32::GetCursorPos(toolkit::POINT* point) {
  ::POINT cursor;
  // The leading `::` reaches the system's function; without it the name would mean this method.
  if (!::GetCursorPos(&cursor)) return 0;
  *point = {cursor.x, cursor.y};
  return 1;
}

toolkit::BOOL User32::SetWindowPos(toolkit::HWND hwnd, toolkit::HWND insertAfter, std::int32_t x,
                                   std::int32_t y, std::int32_t cx, std::int32_t cy,
                                   std::uint32_t flags) {
  return ::SetWindowPos(ToSystemHandle(hwnd), ToSystemHandle(insertAfter), x, y, cx, cy, flags);
}

}  // namespace win32
