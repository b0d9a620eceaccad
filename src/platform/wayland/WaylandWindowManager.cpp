/*
 * Answers cursor and window calls from the program's own pointer and form objects, with 1 for
 * success and 0 for failure.
 */
#include "platform/wayland/WaylandWindowManager.h"

#include "platform/wayland/WaylandForm.h"
#include "toolkit/kit/Error.h"

namespace wayland {

toolkit::BOOL WaylandWindowManager::GetCursorPos(toolkit::POINT* point) {
  const std::optional<toolkit::POINT> position = pointer_.Position();
  // `point` is left as it was when there is no position.
  if (!position) return 0;
  *point = *position;
  return 1;
}

toolkit::BOOL WaylandWindowManager::SetWindowPos(toolkit::HWND hwnd, toolkit::HWND, std::int32_t x,
                                                 std::int32_t y, std::int32_t cx, std::int32_t cy,
                                                 std::uint32_t flags) {
  WaylandForm* form = forms_.Find(hwnd);
  if (form == nullptr) return 0;
  try {
    // Place and size come before Show, so a form first shown by this call comes up where it was
    // asked for. A throw skips the steps after it and undoes none before.
    if ((flags & toolkit::SWP_NOMOVE) == 0) form->MoveTo(x, y);
    if ((flags & toolkit::SWP_NOSIZE) == 0) form->ResizeTo(cx, cy);
    if ((flags & toolkit::SWP_SHOWWINDOW) != 0) form->Show();
  } catch (const toolkit::ToolkitError&) {
    return 0;  // a place or size out of range, or a window the compositor will not show
  }
  return 1;
}

}  // namespace wayland
