#include "platform/x11/WindowProperties.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <unistd.h>

#include <string>
#include <string_view>
#include <vector>

namespace x11 {
namespace {

void SetAtoms(Display* display, Window window, Atom property, const std::vector<Atom>& values) {
  XChangeProperty(display, window, property, XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(values.data()),
                  static_cast<int>(values.size()));
}

// The title as a STRING (Latin-1) property: its ASCII as it is, anything else as '?'. The UTF-8
// _NET_WM_NAME carries the title itself; this one needs none of Xlib's locale support, which
// would otherwise be set up for it at start-up at a cost above the rest of Xlib's work.
std::string StringTitle(std::string_view title) {
  std::string text(title);
  for (char& c : text) {
    if (static_cast<unsigned char>(c) >= 0x80) c = '?';
  }
  return text;
}

}  // namespace

Window CreateFormWindow(const X11Connection& connection, const toolkit::PixelRect& rootArea,
                        const toolkit::WindowSpec& wanted) {
  Display* display = connection.Dpy();
  const Atoms& atoms = connection.Names();

  XSetWindowAttributes attributes{};
  attributes.override_redirect = True;
  // No background: every exposure is mended from the frame, so the server must not flash a fill.
  attributes.background_pixmap = None;
  attributes.border_pixel = 0;
  attributes.colormap = connection.ColourMap();
  // Entering, leaving and moving over the window end a rest, also for a warped pointer, which
  // sends no raw motion. Motion comes as a hint, one until the next tick reads the pointer.
  // Leaving is also what tells the program, on Xwayland, that the pointer may be where it
  // cannot see.
  attributes.event_mask = ExposureMask | StructureNotifyMask | ButtonPressMask | ButtonReleaseMask |
                          EnterWindowMask | LeaveWindowMask | PointerMotionMask |
                          PointerMotionHintMask;
  const Window window = XCreateWindow(
      display, connection.Root(), rootArea.x, rootArea.y, static_cast<unsigned>(rootArea.width),
      static_cast<unsigned>(rootArea.height), 0, connection.Depth(), InputOutput,
      connection.ColourVisual(),
      CWOverrideRedirect | CWBackPixmap | CWBorderPixel | CWColormap | CWEventMask, &attributes);

  // WM_NAME, WM_CLASS, WM_CLIENT_MACHINE, WM_LOCALE_NAME and the hints in one call.
  XSizeHints* sizeHints = XAllocSizeHints();
  sizeHints->flags = PPosition | PSize;
  sizeHints->x = rootArea.x;
  sizeHints->y = rootArea.y;
  sizeHints->width = rootArea.width;
  sizeHints->height = rootArea.height;
  XWMHints* wmHints = XAllocWMHints();
  wmHints->flags = InputHint | StateHint;
  wmHints->input = False;  // the strip is read and clicked, never typed into
  wmHints->initial_state = NormalState;
  XClassHint* classHint = XAllocClassHint();
  char programName[] = "peekstrip";
  classHint->res_name = programName;
  classHint->res_class = programName;
  std::string title = StringTitle(wanted.title);
  XTextProperty name{reinterpret_cast<unsigned char*>(title.data()), XA_STRING, 8, title.size()};
  XSetWMProperties(display, window, &name, &name, nullptr, 0, sizeHints, wmHints, classHint);
  XFree(classHint);
  XFree(wmHints);
  XFree(sizeHints);

  XChangeProperty(display, window, atoms.netWmName, atoms.utf8String, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(wanted.title.data()),
                  static_cast<int>(wanted.title.size()));
  const long pid = getpid();
  XChangeProperty(display, window, atoms.netWmPid, XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&pid), 1);
  // A dock: an always-visible strip at a screen edge that takes no focus and belongs to every
  // desktop, which is what window managers give docks without being asked.
  SetAtoms(display, window, atoms.netWmWindowType, {atoms.netWmWindowTypeDock});
  std::vector<Atom> state{atoms.netWmStateSkipPager, atoms.netWmStateSticky, atoms.netWmStateAbove};
  if (!wanted.showInTaskbar) state.push_back(atoms.netWmStateSkipTaskbar);
  SetAtoms(display, window, atoms.netWmState, state);
  // Format 32 properties travel as longs on the client side, whatever their width on the wire.
  if (!wanted.icon.empty()) {
    const std::vector<long> icon(wanted.icon.begin(), wanted.icon.end());
    XChangeProperty(display, window, atoms.netWmIcon, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(icon.data()),
                    static_cast<int>(icon.size()));
  }
  return window;
}

}  // namespace x11
