#include "platform/x11/X11Driver.h"

#include <X11/Xlib-xcb.h>
#include <X11/Xutil.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/x11/WindowProperties.h"
#include "platform/x11/XwaylandServer.h"
#include "toolkit/kit/Error.h"
#include "toolkit/kit/Numbers.h"

namespace x11 {
namespace {

using toolkit::ErrorKind;
using toolkit::ToolkitError;

}  // namespace

X11Driver::X11Driver(const toolkit::AppInfo& app)
    : connection_(app),
      screen_(connection_),
      pointerTrust_(IsXwayland(connection_)),
      text_(screen_.Rendering()),
      rawMotion_(connection_),
      accessible_(app, Sources()) {
  Sources().Add(*this);
  XGCValues values{};
  values.graphics_exposures = False;
  gc_ = XCreateGC(connection_.Dpy(), connection_.Root(), GCGraphicsExposures, &values);
  // The server's image format for the visual, learnt once from an image of one pixel.
  Visual* visual = connection_.ColourVisual();
  XImage* probe =
      XCreateImage(connection_.Dpy(), visual, static_cast<unsigned>(connection_.Depth()), ZPixmap,
                   0, nullptr, 1, 1, 32, 0);
  if (probe == nullptr) throw ToolkitError(ErrorKind::ToolkitFailure, "no image for the window");
  format_ = *probe;
  XDestroyImage(probe);
  direct_ = format_.bits_per_pixel == 32 && visual->red_mask == 0xFF0000 &&
            visual->green_mask == 0xFF00 && visual->blue_mask == 0xFF &&
            format_.byte_order == LSBFirst;
}

X11Driver::~X11Driver() {
  XFreeGC(connection_.Dpy(), gc_);
}

toolkit::PixelRect X11Driver::RootPlace(const toolkit::PixelRect& place) const {
  toolkit::CheckWindowSize(place.width, place.height);
  const long rootX = static_cast<long>(place.x) + screen_.Primary().x;
  const long rootY = static_cast<long>(place.y) + screen_.Primary().y;
  if (!toolkit::FitsCoordinate(rootX) || !toolkit::FitsCoordinate(rootY)) {
    throw ToolkitError(ErrorKind::ToolkitFailure, "window position " + std::to_string(place.x) +
                                                      "," + std::to_string(place.y) +
                                                      " out of range");
  }
  return {static_cast<int>(rootX), static_cast<int>(rootY), place.width, place.height};
}

void X11Driver::NewWindow(const toolkit::WindowSpec& wanted) {
  if (wanted.borderStyle != 0) {
    throw ToolkitError(ErrorKind::ToolkitFailure, "only borderless windows are supported");
  }
  const toolkit::PixelRect root = RootPlace(wanted.place);
  window_ = CreateFormWindow(connection_, root, wanted);
  root_ = root;
  lastMoveSerial_ = 0;
}

void X11Driver::DeleteWindow() {
  XDestroyWindow(connection_.Dpy(), window_);
  window_ = None;
}

void X11Driver::Place(const toolkit::PixelRect& place) {
  const toolkit::PixelRect root = RootPlace(place);
  Display* display = connection_.Dpy();
  const bool moves = root.x != root_.x || root.y != root_.y;
  const bool sizes = root.width != root_.width || root.height != root_.height;
  if (moves) lastMoveSerial_ = NextRequest(display);
  if (moves && sizes) {
    XMoveResizeWindow(display, window_, root.x, root.y, static_cast<unsigned>(root.width),
                      static_cast<unsigned>(root.height));
  } else if (moves) {
    XMoveWindow(display, window_, root.x, root.y);
  } else if (sizes) {
    XResizeWindow(display, window_, static_cast<unsigned>(root.width),
                  static_cast<unsigned>(root.height));
  }
  root_ = root;
}

void X11Driver::Show() {
  // Override-redirect: the window appears exactly where it was placed.
  XMapRaised(connection_.Dpy(), window_);
  accessible_.Showing(true);
}

void X11Driver::Raise() {
  XRaiseWindow(connection_.Dpy(), window_);
}

void X11Driver::Present(const toolkit::FormImage& image, const toolkit::PixelRect& area) {
  const toolkit::PixelRect shown = Intersect(area, image.Bounds());
  if (shown.Empty()) return;
  // The header is the probe's, its functions set for the format: only the size and the pixels
  // are this frame's.
  XImage put = format_;
  if (direct_) {
    // The form's own pixels are the server's: Xlib takes the rectangle straight out of them.
    put.width = image.Width();
    put.height = image.Height();
    put.bytes_per_line = image.Width() * static_cast<int>(sizeof(std::uint32_t));
    put.data = const_cast<char*>(reinterpret_cast<const char*>(image.Row(0)));
    XPutImage(connection_.Dpy(), window_, gc_, &put, shown.x, shown.y, shown.x, shown.y,
              static_cast<unsigned>(shown.width), static_cast<unsigned>(shown.height));
    return;
  }
  put.width = shown.width;
  put.height = shown.height;
  put.bytes_per_line = 0;  // as the server's format pads it
  XInitImage(&put);
  imageBytes_.resize(static_cast<std::size_t>(put.bytes_per_line) * shown.height);
  put.data = imageBytes_.data();
  for (int y = 0; y < shown.height; ++y) {
    const std::uint32_t* row = image.Row(shown.y + y) + shown.x;
    for (int x = 0; x < shown.width; ++x) {
      XPutPixel(&put, x, y, connection_.Pixel(toolkit::FormImage::RgbOf(row[x])));
    }
  }
  XPutImage(connection_.Dpy(), window_, gc_, &put, 0, 0, shown.x, shown.y,
            static_cast<unsigned>(shown.width), static_cast<unsigned>(shown.height));
}

void X11Driver::WakeOnMotion(bool on) {
  // A reading taken before the selection reached the server may miss motion it will not report.
  readingStands_ = false;
  on ? rawMotion_.Select() : rawMotion_.Deselect();
}

std::optional<toolkit::POINT> X11Driver::ReadPointer() {
  // At rest the server reports every move that can change what is seen: raw motion for a
  // device, crossing and motion events of the strip's window for a warp onto it, off it or
  // within it. A warp by another client between two points off the strip reports neither; it
  // changes only the coordinates of a hidden strip, which are off screen, and the first tick
  // after the pointer's next reported move asks the server again, before the strip comes down.
  // So a resting tick costs no round trip. What has already come in is taken in first, so no
  // report waits behind a reading that it makes stale.
  if (readingStands_ && XEventsQueued(connection_.Dpy(), QueuedAfterReading) == 0) {
    return lastReading_;
  }
  readingStands_ = false;
  lastReading_ = AskPointer();
  // Xwayland's readings stop being believed without any event, and a warp onto another X screen
  // of the server tells this screen's windows nothing: there each tick asks again.
  readingStands_ = rawMotion_.Selected() && pointerTrust_.ServerAlwaysKnows() &&
                   ScreenCount(connection_.Dpy()) == 1;
  return lastReading_;
}

std::optional<toolkit::POINT> X11Driver::AskPointer() {
  // Straight through XCB: a tick reads the pointer 33 times a second, and Xlib's reply path
  // adds locking, an event check and two reads of the socket that find nothing (9 system calls
  // a tick become 6). Xlib hands over any requests it still holds first, so the order on the
  // wire stays the program's.
  xcb_connection_t* xcb = XGetXCBConnection(connection_.Dpy());
  xcb_query_pointer_reply_t* reply = xcb_query_pointer_reply(
      xcb, xcb_query_pointer(xcb, static_cast<xcb_window_t>(connection_.Root())), nullptr);
  if (reply == nullptr) return std::nullopt;
  const bool sameScreen = reply->same_screen != 0;
  const bool onWindow = reply->child != XCB_WINDOW_NONE;
  const int rootX = reply->root_x;
  const int rootY = reply->root_y;
  std::free(reply);
  if (!sameScreen) return std::nullopt;
  if (!pointerTrust_.Believe(rootX, rootY, onWindow, Now())) return std::nullopt;
  return toolkit::POINT{rootX - screen_.Primary().x, rootY - screen_.Primary().y};
}

int X11Driver::Prepare(std::vector<pollfd>& watched) {
  Display* display = connection_.Dpy();
  watched.push_back({ConnectionNumber(display), POLLIN, 0});
  // A round trip since the last wait (reading the pointer, say) may have queued events.
  if (XEventsQueued(display, QueuedAlready) > 0) return 0;
  // Flushes, and takes in what arrived meanwhile: the connection may have read events while it
  // wrote, and those would never wake poll().
  return XPending(display) == 0 ? -1 : 0;
}

bool X11Driver::Check(std::span<const pollfd> polled) {
  Display* display = connection_.Dpy();
  // Readable or hung up: reading queues what arrived, and a lost server ends the program in the
  // connection's handler.
  if (polled.front().revents != 0) XEventsQueued(display, QueuedAfterReading);
  return XEventsQueued(display, QueuedAlready) > 0;
}

void X11Driver::Run(toolkit::DriverEvents& events) {
  Display* display = connection_.Dpy();
  while (XEventsQueued(display, QueuedAlready) > 0) {
    XEvent event;
    XNextEvent(display, &event);
    Handle(event, events);
  }
}

void X11Driver::Handle(XEvent& event, toolkit::DriverEvents& events) {
  events.EventArrived();
  // The pointer moves: ticks every 30 ms read it, and a fast mouse's raw events would only add
  // wake-ups until it stops again.
  if (rawMotion_.Is(event)) {
    WakeOnMotion(false);
    return;
  }
  if (screen_.HandleEvent(event)) {
    // A smaller screen may have moved the pointer without any motion being reported.
    readingStands_ = false;
    events.ScreenChanged();
    return;
  }
  if (window_ == None || event.xany.window != window_) return;
  // The pointer came, went or moved over the window, a warp among them: read it again.
  if (event.type == EnterNotify || event.type == LeaveNotify || event.type == MotionNotify ||
      event.type == ButtonPress || event.type == ButtonRelease) {
    readingStands_ = false;
  }
  switch (event.type) {
    case Expose:
      events.Exposed({event.xexpose.x, event.xexpose.y, event.xexpose.width, event.xexpose.height});
      break;
    case ConfigureNotify:
      TrackConfigure(event.xconfigure, events);
      break;
    case ButtonPress:
      if (event.xbutton.button == Button1) events.Pressed(event.xbutton.x, event.xbutton.y);
      break;
    case MotionNotify:
      events.Dragged(event.xmotion.x, event.xmotion.y);
      break;
    case ButtonRelease:
      if (event.xbutton.button == Button1) {
        events.Released(event.xbutton.x, event.xbutton.y);
      }
      break;
    case LeaveNotify:
      // Crossings made by grabs, or into a window inside the form, say nothing of where the
      // pointer went.
      if (event.xcrossing.mode == NotifyNormal && event.xcrossing.detail != NotifyInferior) {
        pointerTrust_.Left(event.xcrossing.x_root, event.xcrossing.y_root);
      }
      break;
    default:
      break;
  }
}

void X11Driver::TrackConfigure(const XConfigureEvent& event, toolkit::DriverEvents& events) {
  // A synthetic report comes from another client and may use other coordinates; and one the
  // server made before it saw our latest move describes a place the window has already left.
  if (event.send_event) return;
  if (static_cast<long>(event.serial - lastMoveSerial_) < 0) return;
  if (event.x == root_.x && event.y == root_.y) return;
  root_.x = event.x;
  root_.y = event.y;
  events.Moved(event.x - screen_.Primary().x, event.y - screen_.Primary().y);
}

bool X11Driver::ApplyScreenChanges(toolkit::DriverEvents& events) {
  const MonitorRect before = screen_.Primary();
  if (!screen_.ApplyChanges()) return false;
  const MonitorRect& after = screen_.Primary();
  if (window_ != None && (after.x != before.x || after.y != before.y)) {
    // The window stayed where it was on the root window, which is elsewhere on the new primary
    // monitor.
    events.Moved(root_.x - after.x, root_.y - after.y);
  }
  return true;
}

}  // namespace x11
