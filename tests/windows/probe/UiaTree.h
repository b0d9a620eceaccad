#pragma once

#include "platform/win32/Windows.h"

namespace probe {

// Reads `window`'s UI Automation tree as a client in another process does, through
// uiautomationcore's flat client calls (UiaNodeFromHandle, UiaNavigate, UiaGetPropertyValue),
// once for each line on standard input, as a reader that stays connected: the window's node is
// held from the first read to the last. Each read prints the window, then each of its children
// in order, one line each, fields separated by tabs: control type id, automation id, name, 1 or
// 0 for keyboard-focusable, the name of the element it is labelled by (empty for none), 1 or 0
// for enabled; then "! " and what is wrong where the children walked back from the last one
// differ; then an empty line. Whether uiautomationcore served it. (Wine 8 gives no bounding
// rectangles through these calls: the driver's own tests read them.)
bool PrintUiaTrees(::HWND window);

}  // namespace probe
