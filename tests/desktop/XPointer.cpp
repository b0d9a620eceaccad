/*
 * Sends each faked event without delay, then waits in XSync until the server has processed it.
 */
#include "XPointer.h"

#include <X11/extensions/XTest.h>

namespace desktop {

void FakeMotion(Display* display, int x, int y) {
  // Screen -1 means the one the pointer is on.
  XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
  XSync(display, False);
}

void FakeButton(Display* display, bool pressed) {
  XTestFakeButtonEvent(display, 1, pressed ? True : False, CurrentTime);
  XSync(display, False);
}

}  // namespace desktop
