// The simplest correct pointer poller, the yardstick bench/measure holds the strip against: one
// borderless window at the top centre, XQueryPointer every 30 ms on a CLOCK_MONOTONIC deadline,
// and one Xft label with the pointer's position, redrawn only when its text changes.
#include <X11/Xft/Xft.h>
#include <X11/Xlib.h>
#include <poll.h>

#include <cstdio>
#include <cstring>
#include <ctime>

namespace {

constexpr long PeriodNs = 30'000'000;
constexpr int Width = 338;
constexpr int Height = 47;

long long NowNs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec * 1'000'000'000LL + now.tv_nsec;
}

}  // namespace

int main() {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "baseline_poller: cannot open display\n");
    return 1;
  }
  const int screen = DefaultScreen(display);
  const Window root = RootWindow(display, screen);
  XSetWindowAttributes attributes{};
  attributes.override_redirect = True;
  attributes.background_pixel = WhitePixel(display, screen);
  attributes.event_mask = ExposureMask;
  const int left = (DisplayWidth(display, screen) - Width) / 2;
  const Window window =
      XCreateWindow(display, root, left, 0, Width, Height, 0, CopyFromParent, InputOutput,
                    CopyFromParent, CWOverrideRedirect | CWBackPixel | CWEventMask, &attributes);
  XStoreName(display, window, "baseline_poller");
  XClassHint hint{const_cast<char*>("baseline_poller"), const_cast<char*>("baseline_poller")};
  XSetClassHint(display, window, &hint);

  Visual* visual = DefaultVisual(display, screen);
  const Colormap colormap = DefaultColormap(display, screen);
  XftFont* font = XftFontOpenName(display, screen, "DejaVu Sans:size=8");
  XftDraw* draw = XftDrawCreate(display, window, visual, colormap);
  XftColor black;
  XftColorAllocName(display, visual, colormap, "black", &black);
  if (font == nullptr || draw == nullptr) {
    std::fprintf(stderr, "baseline_poller: no font\n");
    return 1;
  }
  XMapWindow(display, window);

  char shown[64] = "";
  char text[64] = "";
  bool exposed = false;
  long long deadline = NowNs() + PeriodNs;
  for (;;) {
    while (XPending(display) > 0) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type == Expose) exposed = true;
    }
    const long long now = NowNs();
    if (now >= deadline) {
      Window rootReturn, child;
      int x = 0, y = 0, windowX, windowY;
      unsigned mask;
      XQueryPointer(display, root, &rootReturn, &child, &x, &y, &windowX, &windowY, &mask);
      std::snprintf(text, sizeof text, "X: %d  Y: %d", x, y);
      // A late wake-up skips the ticks it missed instead of running them back to back.
      while (deadline <= now) deadline += PeriodNs;
    }
    if (exposed || std::strcmp(text, shown) != 0) {
      std::memcpy(shown, text, sizeof shown);
      XClearWindow(display, window);
      XftDrawStringUtf8(draw, &black, font, 6, 28, reinterpret_cast<const FcChar8*>(shown),
                        static_cast<int>(std::strlen(shown)));
      XFlush(display);
      exposed = false;
    }
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    const long long waitNs = deadline - NowNs();
    if (poll(&connection, 1, waitNs > 0 ? static_cast<int>((waitNs + 999'999) / 1'000'000) : 0) <
        0) {
      continue;
    }
    // A lost server ends the program here, through Xlib's fatal I/O handler.
    if ((connection.revents & POLLIN) != 0) XEventsQueued(display, QueuedAfterReading);
  }
}
