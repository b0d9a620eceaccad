#include "platform/x11/X11Connection.h"

#include <X11/Xutil.h>

#include <bitset>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/x11/X11Toolkit.h"
#include "toolkit/kit/Error.h"

namespace x11 {
namespace {

// Xlib's handlers are plain functions without user data, so the name they report under lives
// here; there is one connection per program.
const char* reportName = "peekstrip";

// A lost server cannot be recovered from: say so in one line and end at once. _Exit, because
// nothing that would run at exit can talk to the server any more.
int OnConnectionLost(Display*) {
  std::fprintf(stderr, "%s: X connection lost\n", reportName);
  std::_Exit(1);
}

// Asynchronous protocol errors (a window that vanished before a request reached it) are not
// fatal: each kind is reported once, so a repeating one cannot flood the terminal.
int OnProtocolError(Display* display, XErrorEvent* error) {
  static std::bitset<256 * 256> reported;
  const std::size_t kind = error->error_code * 256u + error->request_code;
  if (!reported.test(kind)) {
    reported.set(kind);
    char text[128];
    XGetErrorText(display, error->error_code, text, sizeof text);
    std::fprintf(stderr, "%s: X error %s (request %d.%d)\n", reportName, text, error->request_code,
                 error->minor_code);
  }
  return 0;
}

// Where a channel sits in a true-colour pixel: the mask's lowest set bit and its width.
unsigned long Channel(std::uint8_t value, unsigned long mask) {
  if (mask == 0) return 0;
  int shift = 0;
  while (((mask >> shift) & 1u) == 0) ++shift;
  const unsigned long range = mask >> shift;  // 255 for eight bits
  return ((value * range + 127) / 255) << shift;
}

}  // namespace

X11Connection::X11Connection(const toolkit::AppInfo& app) {
  reportName = app.exeName;
  display_ = XOpenDisplay(nullptr);
  if (display_ == nullptr) {
    const std::string name = XDisplayName(nullptr);
    throw NoDisplay(name,
                    name.empty()
                        ? "cannot open display: DISPLAY is not set; run it inside an X or Wayland "
                          "session, or ./run in its source tree for a demo on a private X server"
                        : "cannot open display \"" + name +
                              "\": no X server answered there, or it refused the connection");
  }
  XSetIOErrorHandler(OnConnectionLost);
  // A write to a server that has gone (an image on its way while the server shuts down) must
  // end in the handler above with its one line, not silently by SIGPIPE.
  std::signal(SIGPIPE, SIG_IGN);
  XSetErrorHandler(OnProtocolError);
  screen_ = DefaultScreen(display_);
  root_ = RootWindow(display_, screen_);
  visual_ = DefaultVisual(display_, screen_);
  colormap_ = DefaultColormap(display_, screen_);
  depth_ = DefaultDepth(display_, screen_);
  if (visual_->c_class != TrueColor) {
    XCloseDisplay(display_);
    throw toolkit::ToolkitError(toolkit::ErrorKind::ToolkitFailure,
                                "the display's default visual is not true colour");
  }

  char* names[] = {const_cast<char*>("UTF8_STRING"),
                   const_cast<char*>("_NET_WM_NAME"),
                   const_cast<char*>("_NET_WM_PID"),
                   const_cast<char*>("_NET_WM_ICON"),
                   const_cast<char*>("_NET_WM_WINDOW_TYPE"),
                   const_cast<char*>("_NET_WM_WINDOW_TYPE_DOCK"),
                   const_cast<char*>("_NET_WM_STATE"),
                   const_cast<char*>("_NET_WM_STATE_SKIP_TASKBAR"),
                   const_cast<char*>("_NET_WM_STATE_SKIP_PAGER"),
                   const_cast<char*>("_NET_WM_STATE_STICKY"),
                   const_cast<char*>("_NET_WM_STATE_ABOVE")};
  static_assert(sizeof(Atoms) == sizeof names / sizeof names[0] * sizeof(Atom));
  Atom interned[sizeof names / sizeof names[0]];
  XInternAtoms(display_, names, sizeof names / sizeof names[0], False, interned);
  atoms_ = {interned[0], interned[1], interned[2], interned[3], interned[4], interned[5],
            interned[6], interned[7], interned[8], interned[9], interned[10]};
}

X11Connection::~X11Connection() {
  XCloseDisplay(display_);
}

unsigned long X11Connection::Pixel(toolkit::Rgb colour) const {
  return Channel(colour.red, visual_->red_mask) | Channel(colour.green, visual_->green_mask) |
         Channel(colour.blue, visual_->blue_mask);
}

}  // namespace x11
