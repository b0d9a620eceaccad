/*
 * Follows the primary monitor and the text resolution through two sets of figures. The constructor
 * selects root-window and RandR events, then fills both sets. After that HandleEvent rereads only
 * the half an event concerns, into readPrimary_ or readDpi_, and ApplyChanges copies both into
 * primary_ and dpi_, which Metrics reports. Events must therefore be handled before ApplyChanges
 * can have an effect.
 */
#include "platform/x11/X11Screen.h"

#include <X11/Xatom.h>
#include <X11/extensions/Xrandr.h>

#include <string>
#include <vector>

#include "platform/x11/DpiResource.h"

namespace x11 {
namespace {

constexpr double DefaultDpi = 96;

}  // namespace

X11Screen::X11Screen(const X11Connection& connection) : connection_(connection) {
  Display* display = connection_.Dpy();
  // The server tells of a change of RandR 1.5's monitors only by a ConfigureNotify of the root.
  XSelectInput(display, connection_.Root(), PropertyChangeMask | StructureNotifyMask);
  int errorBase = 0;
  int major = 0;
  int minor = 0;
  if (XRRQueryExtension(display, &randrEventBase_, &errorBase) &&
      XRRQueryVersion(display, &major, &minor)) {
    // Versions 1.5 and 2.0 pass, 1.4 does not.
    hasMonitors_ = major > 1 || (major == 1 && minor >= 5);
    XRRSelectInput(display, connection_.Root(),
                   RRScreenChangeNotifyMask | RRCrtcChangeNotifyMask | RROutputChangeNotifyMask);
  }
  // Read after the events are selected, so a change made in between still brings a notification.
  ReadPrimary();
  const std::string resources = ReadResources();
  readDpi_ = XftDpi(resources).value_or(DefaultDpi);
  rendering_ = XftRendering(resources);
  primary_ = readPrimary_;
  dpi_ = readDpi_;
}

toolkit::ScreenMetrics X11Screen::Metrics() const {
  return {primary_.width, primary_.height, dpi_, dpi_};
}

bool X11Screen::ApplyChanges() {
  // Compares end states: a dpi that went from 96 to 120 and back between two calls counts as no
  // change.
  if (readPrimary_ == primary_ && readDpi_ == dpi_) return false;
  primary_ = readPrimary_;
  dpi_ = readDpi_;
  return true;
}

// True means the figures were reread, not that they differ.
bool X11Screen::HandleEvent(XEvent& event) {
  if (event.type == PropertyNotify && event.xproperty.window == connection_.Root() &&
      event.xproperty.atom == XA_RESOURCE_MANAGER) {
    readDpi_ = XftDpi(ReadResources()).value_or(DefaultDpi);
    return true;
  }
  const bool rootConfigured =
      event.type == ConfigureNotify && event.xconfigure.window == connection_.Root();
  if (rootConfigured ||
      (randrEventBase_ != 0 && (event.type == randrEventBase_ + RRScreenChangeNotify ||
                                event.type == randrEventBase_ + RRNotify))) {
    // Keeps Xlib's idea of the root window's size current as well.
    XRRUpdateConfiguration(&event);
    // Must follow XRRUpdateConfiguration, because ReadPrimary takes the screen's size from
    // DisplayWidth and DisplayHeight, which Xlib answers from its own copy.
    ReadPrimary();
    return true;
  }
  return false;
}

void X11Screen::ReadPrimary() {
  Display* display = connection_.Dpy();
  std::vector<MonitorRect> monitors;
  if (hasMonitors_) {
    int count = 0;
    XRRMonitorInfo* info = XRRGetMonitors(display, connection_.Root(), True, &count);
    for (int i = 0; i < count; ++i) {
      monitors.push_back(
          {info[i].x, info[i].y, info[i].width, info[i].height, info[i].primary != 0});
    }
    if (info != nullptr) XRRFreeMonitors(info);
  }
  // Without RandR 1.5 the list is empty and ChooseMonitor has only the whole screen's size to go
  // by.
  readPrimary_ = ChooseMonitor(monitors, DisplayWidth(display, connection_.ScreenNumber()),
                               DisplayHeight(display, connection_.ScreenNumber()));
}

std::string X11Screen::ReadResources() const {
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long remaining = 0;
  unsigned char* data = nullptr;
  std::string resources;
  // The property as it stands now: Xlib's own copy is only taken when the connection opens.
  if (XGetWindowProperty(connection_.Dpy(), connection_.Root(), XA_RESOURCE_MANAGER, 0, 1 << 24,
                         False, XA_STRING, &type, &format, &count, &remaining, &data) == Success &&
      data != nullptr) {
    // The count is in items, which are bytes only at format 8.
    if (type == XA_STRING && format == 8) resources.assign(reinterpret_cast<char*>(data), count);
    XFree(data);
  }
  return resources;
}

}  // namespace x11
