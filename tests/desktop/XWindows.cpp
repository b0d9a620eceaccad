/*
 * Asks the server afresh on each call and keeps no state between calls. The search for an
 * override-redirect window walks the top-level list, so it depends on that list's stacking order.
 */
#include "XWindows.h"

#include <X11/Xutil.h>

namespace desktop {

std::vector<Window> TopLevels(Display* display) {
  Window root = None;
  Window parent = None;
  Window* children = nullptr;
  unsigned count = 0;
  XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count);
  // With no children the pointer stays null and the count 0, which gives an empty vector.
  std::vector<Window> windows(children, children + count);
  if (children != nullptr) XFree(children);
  return windows;
}

std::optional<Window> FindOverrideWindow(Display* display, const std::string& className) {
  std::optional<Window> found;
  for (Window window : TopLevels(display)) {
    XWindowAttributes attributes;
    // A window may vanish after it was listed; the failed query then skips it.
    if (!XGetWindowAttributes(display, window, &attributes) || !attributes.override_redirect ||
        attributes.map_state != IsViewable) {
      continue;
    }
    XClassHint hint{};
    if (!XGetClassHint(display, window, &hint)) continue;
    // Compares the instance name, the first of WM_CLASS's two strings.
    const bool matches = className == hint.res_name;
    XFree(hint.res_name);
    XFree(hint.res_class);
    // No early exit: the list runs bottom first, so the topmost match wins.
    if (matches) found = window;
  }
  return found;
}

Box WindowBox(Display* display, Window window) {
  Window root = None;
  int x = 0;
  int y = 0;
  unsigned width = 0;
  unsigned height = 0;
  unsigned border = 0;
  unsigned depth = 0;
  XGetGeometry(display, window, &root, &x, &y, &width, &height, &border, &depth);
  Window child = None;
  // XGetGeometry's position is relative to the parent, which may be a window manager's frame, so
  // the window's own origin is translated to root coordinates instead.
  XTranslateCoordinates(display, window, root, 0, 0, &x, &y, &child);
  return {x, y, static_cast<int>(width), static_cast<int>(height)};
}

PointerReport QueryPointer(Display* display) {
  Window root = None;
  Window child = None;
  int x = 0;
  int y = 0;
  int windowX = 0;
  int windowY = 0;
  unsigned mask = 0;
  XQueryPointer(display, DefaultRootWindow(display), &root, &child, &x, &y, &windowX, &windowY,
                &mask);
  return {x, y, child};
}

}  // namespace desktop
