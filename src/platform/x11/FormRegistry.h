#pragma once

#include <X11/Xlib.h>

#include "toolkit/kit/FormList.h"

namespace x11 {

class X11Form;

// The forms that have a window.
class FormRegistry : public toolkit::FormList<X11Form> {
 public:
  // The form whose window this is, or null.
  X11Form* Find(Window window) const;
};

}  // namespace x11
