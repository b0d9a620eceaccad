/*
 * Finds a window's form by walking the current forms, the first match winning.
 */
#include "platform/x11/FormRegistry.h"

#include "platform/x11/X11Form.h"

namespace x11 {

X11Form* FormRegistry::Find(Window window) const {
  for (X11Form* form : Current()) {
    if (form->XWindow() == window) return form;
  }
  return nullptr;
}

}  // namespace x11
