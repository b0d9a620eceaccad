#pragma once

#include "platform/win32/Windows.h"

namespace probe {

// Reads `window`'s UI Automation tree as a client in another process does, through
// uiautomationcore's flat client calls (UiaNodeFromHandle, UiaNavigate, UiaGetPropertyValue),
// and prints the window, then each of its children in order, one line each, fields separated by
// tabs: control type id, automation id, name, 1 or 0 for keyboard-focusable, the name of the
// element it is labelled by (empty for none), 1 or 0 for enabled. Whether uiautomationcore
// served it, and the children walked back from the last one are the same. (Wine 8 gives no
// bounding rectangles through these calls: the driver's own tests read them.)
bool PrintUiaTree(::HWND window);

}  // namespace probe
