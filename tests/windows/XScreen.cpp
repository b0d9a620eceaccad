/*
 * Watches and drives an X display over one Xlib connection, held for the object's life. FindStrip
 * polls for the strip's window, and the handle it returns is what GeometryOf asks about. Capture
 * reads the root window, so it sees whatever is visible at that place, other windows included.
 * Pointer moves and button presses go to the desktop helpers on the same connection.
 */
#include "XScreen.h"

#include <X11/Xutil.h>

#include <stdexcept>
#include <thread>

#include "desktop/XPointer.h"

namespace winetest {
namespace {

bool NamedStrip(Display* display, Window window) {
  XWindowAttributes attributes;
  // A window that is gone or not yet viewable is passed over, and the next poll looks again.
  if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable) {
    return false;
  }
  char* name = nullptr;
  if (!XFetchName(display, window, &name) || name == nullptr) return false;
  const bool strip = std::string(name) == "peekstrip";
  XFree(name);
  return strip;
}

// Windows come and go under the test's feet (Wine makes and drops helpers of its own); a request
// about one that is gone fails, and must not end the test as Xlib's default handler would.
int IgnoreError(Display*, XErrorEvent*) {
  return 0;
}

}  // namespace

XScreen::XScreen(const std::string& display) : display_(XOpenDisplay(display.c_str())) {
  if (display_ == nullptr) throw std::runtime_error("cannot open display " + display);
  // The handler holds for the whole process, not just this connection, and stays after the object
  // is gone.
  XSetErrorHandler(IgnoreError);
}

XScreen::~XScreen() {
  XCloseDisplay(display_);
}

std::optional<Window> XScreen::FindStrip(std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  // The tree is searched at least once, even with a zero timeout. Only the root's direct children
  // are looked at, where top-level windows sit unless a window manager reparents them.
  do {
    Window root;
    Window parent;
    Window* children = nullptr;
    unsigned count = 0;
    std::optional<Window> found;
    if (XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count)) {
      for (unsigned i = 0; i < count && !found; ++i) {
        if (NamedStrip(display_, children[i])) found = children[i];
      }
      if (children != nullptr) XFree(children);
    }
    if (found) return found;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  } while (std::chrono::steady_clock::now() < deadline);
  return std::nullopt;
}

XGeometry XScreen::GeometryOf(Window window) {
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display_, window, &attributes)) {
    throw std::runtime_error("the strip's window is gone");
  }
  // x and y are relative to the parent, so they are screen coordinates for a child of the root.
  return {attributes.x, attributes.y, attributes.width, attributes.height,
          attributes.override_redirect != 0};
}

ScreenImage XScreen::Capture(int x, int y, int width, int height) {
  // The rectangle must lie wholly on the screen, or the request fails and gives null.
  XImage* image =
      XGetImage(display_, DefaultRootWindow(display_), x, y, static_cast<unsigned>(width),
                static_cast<unsigned>(height), AllPlanes, ZPixmap);
  if (image == nullptr) throw std::runtime_error("cannot read the screen");
  ScreenImage captured{width, height, {}};
  // Pixels are stored row by row: in an image 338 wide, (2, 2) is at index 2 * 338 + 2 = 678.
  for (int row = 0; row < height; ++row) {
    for (int column = 0; column < width; ++column) {
      // A 24-bit TrueColor screen: the pixel value is 0xRRGGBB.
      captured.pixels.push_back(static_cast<std::uint32_t>(XGetPixel(image, column, row)) &
                                0xFFFFFFu);
    }
  }
  XDestroyImage(image);
  return captured;
}

void XScreen::MovePointer(int x, int y) {
  desktop::FakeMotion(display_, x, y);
}

void XScreen::PressButton() {
  desktop::FakeButton(display_, true);
}

void XScreen::ReleaseButton() {
  desktop::FakeButton(display_, false);
}

}  // namespace winetest
