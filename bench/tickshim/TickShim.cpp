// Preloaded into a program, records when it reads the pointer: every XQueryPointer call, and
// every xcb_query_pointer of a program that asks XCB directly, appends its CLOCK_MONOTONIC time
// in nanoseconds, one line each, to the file PEEKSTRIP_TICK_LOG names. A tick of the strip
// reads the pointer exactly once, so the lines are its ticks. (Xlib's own XQueryPointer does not
// go through xcb_query_pointer, so no call counts twice.)
#include <X11/Xlib.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>
#include <xcb/xproto.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

using QueryPointer = Bool (*)(Display*, Window, Window*, Window*, int*, int*, int*, int*,
                              unsigned*);

int LogFd() {
  static const int fd = [] {
    const char* path = std::getenv("PEEKSTRIP_TICK_LOG");
    return path != nullptr ? open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644) : -1;
  }();
  return fd;
}

void LogNow() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  if (LogFd() < 0) return;
  char line[32];
  const int length =
      std::snprintf(line, sizeof line, "%lld\n", now.tv_sec * 1'000'000'000LL + now.tv_nsec);
  if (write(LogFd(), line, static_cast<size_t>(length)) < 0) {
    // A full disk loses a sample; the program itself must not notice.
  }
}

}  // namespace

extern "C" xcb_query_pointer_cookie_t xcb_query_pointer(xcb_connection_t* connection,
                                                        xcb_window_t window) {
  using Query = xcb_query_pointer_cookie_t (*)(xcb_connection_t*, xcb_window_t);
  static const auto real = reinterpret_cast<Query>(dlsym(RTLD_NEXT, "xcb_query_pointer"));
  LogNow();
  return real(connection, window);
}

extern "C" Bool XQueryPointer(Display* display, Window window, Window* root, Window* child,
                              int* rootX, int* rootY, int* windowX, int* windowY, unsigned* mask) {
  static const auto real = reinterpret_cast<QueryPointer>(dlsym(RTLD_NEXT, "XQueryPointer"));
  LogNow();
  return real(display, window, root, child, rootX, rootY, windowX, windowY, mask);
}
