#pragma once

#include <X11/Xlib.h>

#include <cstdint>

#include "toolkit/AppInfo.h"
#include "toolkit/kit/Colours.h"

namespace x11 {

// The atoms the backend names, interned together in one round trip.
struct Atoms {
  Atom utf8String;
  Atom netWmName;
  Atom netWmPid;
  Atom netWmIcon;
  Atom netWmWindowType;
  Atom netWmWindowTypeDock;
  Atom netWmState;
  Atom netWmStateSkipTaskbar;
  Atom netWmStateSkipPager;
  Atom netWmStateSticky;
  Atom netWmStateAbove;
};

// The one connection to the X server: the display, its default screen and visual, the atoms,
// and the handlers that decide what a protocol error or a lost server does to the program.
class X11Connection {
 public:
  // Raises ToolkitFailure when there is no display to open or its visual is not true colour.
  explicit X11Connection(const toolkit::AppInfo& app);
  ~X11Connection();
  X11Connection(const X11Connection&) = delete;
  X11Connection& operator=(const X11Connection&) = delete;

  Display* Dpy() const { return display_; }
  int ScreenNumber() const { return screen_; }
  Window Root() const { return root_; }
  Visual* ColourVisual() const { return visual_; }
  Colormap ColourMap() const { return colormap_; }
  int Depth() const { return depth_; }
  const Atoms& Names() const { return atoms_; }

  // The pixel value of a colour on the default visual, computed here without a round trip.
  unsigned long Pixel(toolkit::Rgb colour) const;

 private:
  Display* display_;
  int screen_;
  Window root_;
  Visual* visual_;
  Colormap colormap_;
  int depth_;
  Atoms atoms_;
};

}  // namespace x11
