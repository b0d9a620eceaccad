#pragma once

#include <X11/Xlib.h>

#include "platform/x11/X11Connection.h"
#include "toolkit/Driver.h"
#include "toolkit/kit/PixelGeometry.h"

namespace x11 {

// Creates a form's top-level window, unmapped, at `rootArea` of the root window.
//
// The window is override-redirect: no window manager may move it, so it stands exactly where
// the program puts it, also partly above the top of the screen, and it never takes the focus.
// It is not kept above other windows by itself: the strip's topmost tick raises it again. It
// still carries every property a managed desktop window would, so nothing would change if a
// window manager ever managed it.
Window CreateFormWindow(const X11Connection& connection, const toolkit::PixelRect& rootArea,
                        const toolkit::WindowSpec& wanted);

}  // namespace x11
