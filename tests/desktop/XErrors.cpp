/*
 * Reports X errors as non-fatal test failures, so the running test carries on after one.
 */
#include "XErrors.h"

namespace desktop {

int FailOnXError(Display* display, XErrorEvent* error) {
  char text[128];
  XGetErrorText(display, error->error_code, text, sizeof text);
  ADD_FAILURE() << "X error " << text << " in request " << int{error->request_code};
  return 0;
}

}  // namespace desktop
