/*
 * Answers pointer and window-position calls in the Win32 style on X11, with 1 for success and 0
 * for failure.
 */
#include "X11WindowManager.h"

#include "Error.h"
#include "X11Form.h"

namespace x11 {

toolkit::BOOL X11WindowManager::GetCursorPos(toolkit::POINT* point) {
  Window root = None;
  Window child = None;
  int rootX = 0;
  int rootY = 0;
  int windowX = 0;
  int windowY = 0;
  unsigned int buttons = 0;
  // This fails when the pointer is on another X screen; the caller's point then stays untouched.
  if (!XQueryPointer(connection_.Dpy(), connection_.Root(), &root, &child, &rootX, &rootY, &windowX,
                     &windowY, &buttons)) {
    return 0;
  }
  // Positions count from the primary screen's corner: root x 2020 with that corner at 1920 gives
  // 100.
  point->x = rootX - screen_.Primary().x;
  point->y = rootY - screen_.Primary().y;
  return 1;
}

toolkit::BOOL X11WindowManager::SetWindowPos(toolkit::HWND hwnd, toolkit::HWND insertAfter,
                                             std::int32_t x, std::int32_t y, std::int32_t cx,
                                             std::int32_t cy, std::uint32_t flags) {
  X11Form* form = forms_.Find(static_cast<Window>(hwnd));
  if (form == nullptr) return 0;
  // A refusal skips the Show and Raise below, but a move made before a refused resize is not
  // undone.
  try {
    if ((flags & toolkit::SWP_NOMOVE) == 0) form->MoveTo(x, y);
    if ((flags & toolkit::SWP_NOSIZE) == 0) form->ResizeTo(cx, cy);
  } catch (const toolkit::ToolkitError&) {
    return 0;  // a place or size the server cannot take
  }
  if ((flags & toolkit::SWP_SHOWWINDOW) != 0) form->Show();
  if (insertAfter == toolkit::HWND_TOPMOST) form->Raise();
  return 1;
}

}  // namespace x11
