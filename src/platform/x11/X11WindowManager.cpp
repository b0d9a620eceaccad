#include "platform/x11/X11WindowManager.h"

#include <X11/Xlib-xcb.h>

#include <cstdlib>

#include "platform/x11/X11Form.h"
#include "toolkit/kit/Error.h"

namespace x11 {

toolkit::BOOL X11WindowManager::GetCursorPos(toolkit::POINT* point) {
  // Straight through XCB: a tick reads the pointer 33 times a second, and Xlib's reply path
  // adds locking, an event check and two reads of the socket that find nothing (9 system calls
  // a tick become 6). Xlib hands over any requests it still holds first, so the order on the
  // wire stays the program's.
  xcb_connection_t* xcb = XGetXCBConnection(connection_.Dpy());
  xcb_query_pointer_reply_t* reply = xcb_query_pointer_reply(
      xcb, xcb_query_pointer(xcb, static_cast<xcb_window_t>(connection_.Root())), nullptr);
  lastCursor_.reset();
  if (reply == nullptr) return 0;
  const bool sameScreen = reply->same_screen != 0;
  const bool onWindow = reply->child != XCB_WINDOW_NONE;
  const int rootX = reply->root_x;
  const int rootY = reply->root_y;
  std::free(reply);
  if (!sameScreen) return 0;
  if (!pointerTrust_.Believe(rootX, rootY, onWindow, toolkit::MonotonicClock::now())) return 0;
  point->x = rootX - screen_.Primary().x;
  point->y = rootY - screen_.Primary().y;
  lastCursor_ = *point;
  return 1;
}

toolkit::BOOL X11WindowManager::SetWindowPos(toolkit::HWND hwnd, toolkit::HWND insertAfter,
                                             std::int32_t x, std::int32_t y, std::int32_t cx,
                                             std::int32_t cy, std::uint32_t flags) {
  X11Form* form = forms_.Find(static_cast<Window>(hwnd));
  if (form == nullptr) return 0;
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
