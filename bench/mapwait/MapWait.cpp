// Times a program from exec to its first window on screen:
//   map_wait CLASS SECONDS PROGRAM [ARGS...]
// watches for a mapped top-level window whose WM_CLASS class or name is CLASS, starts the
// program, prints the milliseconds from exec to that map and ends the program by its PID. Exits
// 1 if no such window is mapped within SECONDS.
#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "xwindows/WindowClass.h"

namespace {

// Windows that vanish before they are looked at are no error of ours.
int IgnoreErrors(Display*, XErrorEvent*) {
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: map_wait CLASS SECONDS PROGRAM [ARGS...]\n");
    return 2;
  }
  const char* wanted = argv[1];
  const auto limit = std::chrono::duration<double>(std::atof(argv[2]));
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return 2;
  XSetErrorHandler(IgnoreErrors);
  const Window root = DefaultRootWindow(display);
  XSelectInput(display, root, SubstructureNotifyMask);
  XSync(display, False);

  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child == 0) {
    // Only the figure goes to standard output.
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    dup2(null, 2);
    execvp(argv[3], argv + 3);
    _exit(127);
  }
  int result = 1;
  while (std::chrono::steady_clock::now() - start < limit) {
    while (XPending(display) > 0) {
      XEvent event;
      XNextEvent(display, &event);
      // Under a window manager the program's window maps inside a frame, where the root does
      // not see it: every new top-level window is watched itself from its creation on.
      if (event.type == CreateNotify) {
        XSelectInput(display, event.xcreatewindow.window, StructureNotifyMask);
        continue;
      }
      if (event.type == MapNotify && bench::HasClass(display, event.xmap.window, wanted)) {
        const std::chrono::duration<double, std::milli> took =
            std::chrono::steady_clock::now() - start;
        std::printf("%.1f\n", took.count());
        result = 0;
        break;
      }
    }
    if (result == 0) break;
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    poll(&connection, 1, 5);
  }
  kill(child, SIGTERM);
  for (int i = 0; i < 100 && waitpid(child, nullptr, WNOHANG) == 0; ++i) usleep(10000);
  if (waitpid(child, nullptr, WNOHANG) == 0) {
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
  }
  return result;
}
