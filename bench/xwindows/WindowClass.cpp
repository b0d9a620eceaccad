/*
 * Fetches a window's WM_CLASS pair and compares both strings with the wanted one, case included.
 */
#include "WindowClass.h"

#include <X11/Xutil.h>

#include <cstring>

namespace bench {

bool HasClass(Display* display, Window window, const char* wanted) {
  XClassHint hint{};
  // Without the property nothing was allocated, so nothing needs freeing.
  if (XGetClassHint(display, window, &hint) == 0) return false;
  const bool match =
      std::strcmp(hint.res_class, wanted) == 0 || std::strcmp(hint.res_name, wanted) == 0;
  XFree(hint.res_name);
  XFree(hint.res_class);
  return match;
}

}  // namespace bench
