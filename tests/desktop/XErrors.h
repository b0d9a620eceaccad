#pragma once

// Before Xlib, whose macros (None, Bool) would rename some of its words.
#include <gtest/gtest.h>

#include <X11/Xlib.h>

namespace desktop {

// Fails the running test with the X error's text and request.
int FailOnXError(Display* display, XErrorEvent* error);

// An X error handler for the test's own connection: errors of the `Tolerated` codes are ones a
// call may meet through no fault of the test (a window of another client gone between listing
// it and asking about it); any other fails the test.
template <int... Tolerated>
int XErrorHandler(Display* display, XErrorEvent* error) {
  if (((error->error_code == Tolerated) || ...)) return 0;
  return FailOnXError(display, error);
}

}  // namespace desktop
