#pragma once

#include <X11/Xlib.h>

#include <string>

#include "platform/pango/TextRendering.h"
#include "platform/x11/MonitorChoice.h"
#include "platform/x11/X11Connection.h"
#include "toolkit/Driver.h"
#include "toolkit/Screen.h"

namespace x11 {

// The primary monitor and the resolution text is set at. Both are read at start and then kept
// up to date from the server's notifications, so reading them costs no round trip. What the
// notifications bring waits until the event loop puts it in force, so that the forms, the
// cursor and the screen change over together.
class X11Screen {
 public:
  explicit X11Screen(const X11Connection& connection);

  // The figures in force: the primary monitor's size and the dpi.
  toolkit::ScreenMetrics Metrics() const;

  // The primary monitor in root-window pixels: its top-left corner is (0, 0) for forms and the
  // cursor.
  const MonitorRect& Primary() const { return primary_; }
  // Dots per inch: Xft.dpi when the desktop sets it, else 96.
  double Dpi() const { return dpi_; }
  // How the desktop's resources asked text to be rasterized when the program started.
  const pango::TextRendering& Rendering() const { return rendering_; }

  // Takes in an event on the root window or from RandR; true when it was a change of the
  // monitors or of the resources, which ApplyChanges then puts in force.
  bool HandleEvent(XEvent& event);
  // Puts the monitor and resolution last read in force; whether they differ from those that
  // were.
  bool ApplyChanges();

 private:
  void ReadPrimary();
  // The resource database as it stands now.
  std::string ReadResources() const;

  const X11Connection& connection_;
  int randrEventBase_ = 0;
  bool hasMonitors_ = false;  // the server knows RandR 1.5's monitors
  MonitorRect primary_;       // in force
  double dpi_ = 96;
  MonitorRect readPrimary_;  // as last read from the server
  double readDpi_ = 96;
  pango::TextRendering rendering_;
};

}  // namespace x11
