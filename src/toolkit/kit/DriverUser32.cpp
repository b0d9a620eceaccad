/*
 * Turns window-manager calls into pointer reads and operations on the slot's form, answering 1 or
 * 0.
 */
#include "toolkit/kit/DriverUser32.h"

#include "toolkit/kit/Error.h"

namespace toolkit {

BOOL DriverUser32::GetCursorPos(POINT* point) {
  const std::optional<POINT> pointer = pointer_.Read();
  // On failure the caller's point stays unwritten.
  if (!pointer) return 0;
  *point = *pointer;
  return 1;
}

BOOL DriverUser32::SetWindowPos(HWND hwnd, HWND insertAfter, std::int32_t x, std::int32_t y,
                                std::int32_t cx, std::int32_t cy, std::uint32_t flags) {
  DrawnForm* form = slot_.Form();
  if (form == nullptr || form->Handle() != hwnd || !form->Loaded()) return 0;
  try {
    if ((flags & SWP_NOMOVE) == 0) form->MoveTo(x, y);
    if ((flags & SWP_NOSIZE) == 0) form->ResizeTo(cx, cy);
  } catch (const ToolkitError&) {
    return 0;
  }
  // Follows the move and resize, so a form first shown here appears already in place.
  if ((flags & SWP_SHOWWINDOW) != 0) form->Show();
  if (insertAfter == HWND_TOPMOST) form->Raise();
  return 1;
}

}  // namespace toolkit
