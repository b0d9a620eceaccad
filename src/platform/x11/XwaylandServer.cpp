/*
 * Looks through the RandR outputs and stops at the first whose name has the Xwayland prefix; a
 * server without RandR or screen resources counts as not Xwayland.
 */
#include "platform/x11/XwaylandServer.h"

#include <X11/extensions/Xrandr.h>

#include <string_view>

namespace x11 {

bool IsXwayland(const X11Connection& connection) {
  Display* display = connection.Dpy();
  int eventBase = 0;
  int errorBase = 0;
  if (!XRRQueryExtension(display, &eventBase, &errorBase)) return false;
  // The Current call returns the configuration the server already holds, without polling the
  // hardware for changes.
  XRRScreenResources* resources = XRRGetScreenResourcesCurrent(display, connection.Root());
  if (resources == nullptr) return false;
  bool xwayland = false;
  for (int i = 0; i < resources->noutput && !xwayland; ++i) {
    XRROutputInfo* output = XRRGetOutputInfo(display, resources, resources->outputs[i]);
    if (output == nullptr) continue;
    // Compared before the free below, since the view points into the output's own memory.
    xwayland = std::string_view(output->name, static_cast<std::size_t>(output->nameLen))
                   .starts_with("XWAYLAND");
    XRRFreeOutputInfo(output);
  }
  XRRFreeScreenResources(resources);
  return xwayland;
}

}  // namespace x11
