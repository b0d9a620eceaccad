/*
 * Checks once, at construction, whether the server offers raw motion, then switches its selection
 * on the root window; without it, switching does nothing and no event matches.
 */
#include "platform/x11/RawMotion.h"

#include <X11/extensions/XInput2.h>

namespace x11 {

RawMotion::RawMotion(const X11Connection& connection) : connection_(connection) {
  int event = 0;
  int error = 0;
  if (!XQueryExtension(connection.Dpy(), "XInputExtension", &opcode_, &event, &error)) return;
  int major = 2;
  int minor = 2;
  if (XIQueryVersion(connection.Dpy(), &major, &minor) != Success) return;
  available_ = major > 2 || (major == 2 && minor >= 1);
}

bool RawMotion::Is(const XEvent& event) const {
  // Event type numbers are unique only within an extension, so the opcode the server assigned must
  // match too.
  return available_ && event.xcookie.type == GenericEvent && event.xcookie.extension == opcode_ &&
         event.xcookie.evtype == XI_RawMotion;
}

void RawMotion::Choose(bool selected) {
  if (!available_ || selected == selected_) return;
  // All master devices: all devices would bring each motion twice, from the slave as well.
  unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
  // A mask left all zero is what deselects.
  if (selected) XISetMask(bits, XI_RawMotion);
  XIEventMask mask{XIAllMasterDevices, sizeof bits, bits};
  XISelectEvents(connection_.Dpy(), connection_.Root(), &mask, 1);
  selected_ = selected;
}

}  // namespace x11
