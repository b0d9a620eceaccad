/*
 * Runs a private Xvfb for a test and drives it through the test's own Xlib connection. The
 * constructor makes a temporary directory, starts the server, learns its display number through a
 * pipe and connects, and only then sets resources and starts openbox. Launched programs get that
 * display name and log into the same directory, from which their output is read back. Once the
 * server has been killed the connection is null, so calls that query or steer the display must not
 * follow.
 */
#include "XDesktop.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace reliability {
namespace {

constexpr desktop::Seconds StartTimeout{15};

// Collects bytes up to the newline, so "7\n" gives "7". Polling in 100 ms steps keeps the deadline
// checked while the server is silent; end of file before the newline throws at once.
std::string ReadDisplayNumber(int fd) {
  std::string number;
  const auto deadline = std::chrono::steady_clock::now() + StartTimeout;
  while (std::chrono::steady_clock::now() < deadline) {
    pollfd readable{fd, POLLIN, 0};
    if (poll(&readable, 1, 100) <= 0) continue;
    char c = 0;
    if (read(fd, &c, 1) != 1) break;
    if (c == '\n') return number;
    number += c;
  }
  throw std::runtime_error("Xvfb did not report its display");
}

// Windows of other clients come and go while the test looks at them.
int IgnoreErrors(Display*, XErrorEvent*) {
  return 0;
}

bool IsStrip(Display* display, Window window) {
  XClassHint hint{};
  if (XGetClassHint(display, window, &hint) == 0) return false;
  const bool strip = std::strcmp(hint.res_name, "peekstrip") == 0;
  XFree(hint.res_name);
  XFree(hint.res_class);
  XWindowAttributes attributes{};
  return strip && XGetWindowAttributes(display, window, &attributes) &&
         attributes.map_state == IsViewable;
}

}  // namespace

std::ostream& operator<<(std::ostream& out, const Box& box) {
  return out << box.width << "x" << box.height << " at " << box.x << "," << box.y;
}

XDesktop::XDesktop(const DesktopOptions& options) {
  // mkdtemp replaces the X's in place, so the string must be writable.
  std::string pattern = std::filesystem::temp_directory_path() / "peekstrip-reliability-XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary directory");
  directory_ = pattern;
  int pipeFds[2];
  if (pipe(pipeFds) != 0) throw std::runtime_error("pipe failed");
  server_ = std::make_unique<desktop::ChildProcess>(
      std::vector<std::string>{
          "Xvfb", "-displayfd", std::to_string(pipeFds[1]), "-screen", "0",
          std::to_string(options.width) + "x" + std::to_string(options.height) + "x24", "-noreset",
          "-nolisten", "tcp"},
      desktop::ChildProcess::Environment{}, (directory_ / "Xvfb.log").string(), pipeFds[1]);
  // With the parent's write end closed, the pipe reaches end of file if the server dies early, and
  // ReadDisplayNumber need not wait out its 15 seconds.
  close(pipeFds[1]);
  try {
    displayName_ = ":" + ReadDisplayNumber(pipeFds[0]);
  } catch (...) {
    close(pipeFds[0]);
    throw;
  }
  close(pipeFds[0]);
  display_ = XOpenDisplay(displayName_.c_str());
  if (display_ == nullptr) throw std::runtime_error("cannot connect to " + displayName_);
  // The handler is process-wide. Xlib's default one would exit the test on the first request
  // naming a window that has just closed; with this one such queries return zero.
  XSetErrorHandler(IgnoreErrors);
  if (!options.resources.empty()) {
    XChangeProperty(display_, DefaultRootWindow(display_), XA_RESOURCE_MANAGER, XA_STRING, 8,
                    PropModeReplace,
                    reinterpret_cast<const unsigned char*>(options.resources.data()),
                    static_cast<int>(options.resources.size()));
    // Clients started later use connections of their own, so the server must have the property
    // before they look for it.
    XSync(display_, False);
  }
  if (options.windowManager) StartWindowManager();
}

XDesktop::~XDesktop() {
  // The connection closes while the server still runs, because Xlib by default exits the process
  // on a broken connection. The directory goes last, as the children log into it.
  if (display_ != nullptr) XCloseDisplay(display_);
  windowManager_.reset();
  server_.reset();
  std::error_code ignored;
  std::filesystem::remove_all(directory_, ignored);
}

std::unique_ptr<desktop::ChildProcess> XDesktop::Launch(
    const std::vector<std::string>& argv, desktop::ChildProcess::Environment environment) {
  environment.emplace_back("DISPLAY", displayName_);
  // print_suppressions=0 keeps the leak sanitizer's list of matched suppressions out of the log
  // that Output returns.
  environment.emplace_back(
      "LSAN_OPTIONS", std::string("suppressions=") + LSAN_SUPPRESSIONS + ":print_suppressions=0");
  return std::make_unique<desktop::ChildProcess>(argv, environment,
                                                 (directory_ / "program.log").string());
}

std::string XDesktop::Output() const {
  std::ifstream file(directory_ / "program.log");
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

std::optional<Window> XDesktop::WaitForStrip(desktop::Seconds timeout) {
  std::optional<Window> found;
  desktop::WaitUntil(
      [&] {
        // The strip is a child of the root, or of a window manager's frame there.
        Window root, parent, *children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count)) {
          return false;
        }
        for (unsigned i = 0; i < count && !found; ++i) {
          if (IsStrip(display_, children[i])) found = children[i];
          Window r, p, *inner = nullptr;
          unsigned innerCount = 0;
          // Zero here can mean that the child closed after the root's list was read; the search
          // then moves on to the next one.
          if (!found && XQueryTree(display_, children[i], &r, &p, &inner, &innerCount)) {
            for (unsigned j = 0; j < innerCount && !found; ++j) {
              if (IsStrip(display_, inner[j])) found = inner[j];
            }
            if (inner != nullptr) XFree(inner);
          }
        }
        if (children != nullptr) XFree(children);
        return found.has_value();
      },
      timeout);
  return found;
}

Box XDesktop::Geometry(Window window) const {
  XWindowAttributes attributes{};
  XGetWindowAttributes(display_, window, &attributes);
  int x = 0, y = 0;
  Window child;
  // Attribute positions are relative to the parent, which may be a frame. Without borders, a strip
  // at 1,20 in a frame at 100,50 gives 101,70.
  XTranslateCoordinates(display_, window, DefaultRootWindow(display_), 0, 0, &x, &y, &child);
  return {x, y, attributes.width, attributes.height};
}

void XDesktop::MovePointer(int x, int y) {
  XTestFakeMotionEvent(display_, -1, x, y, CurrentTime);
  XSync(display_, False);
}

void XDesktop::Click(int x, int y) {
  MovePointer(x, y);
  XTestFakeButtonEvent(display_, 1, True, CurrentTime);
  XTestFakeButtonEvent(display_, 1, False, CurrentTime);
  XSync(display_, False);
}

void XDesktop::StartWindowManager() {
  const std::string home = (directory_ / "home").string();
  // Directories that already exist are accepted, so openbox can be started again after
  // StopWindowManager. The private home keeps the user's own configuration out of the test.
  std::filesystem::create_directories(directory_ / "home" / "config");
  windowManager_ = std::make_unique<desktop::ChildProcess>(
      std::vector<std::string>{"openbox", "--sm-disable"},
      desktop::ChildProcess::Environment{
          {"DISPLAY", displayName_}, {"HOME", home}, {"XDG_CONFIG_HOME", home + "/config"}},
      (directory_ / "openbox.log").string());
  // openbox owns the window manager selection once it is in charge.
  const Atom selection = XInternAtom(display_, "WM_S0", False);
  if (!desktop::WaitUntil([&] { return XGetSelectionOwner(display_, selection) != None; },
                          StartTimeout)) {
    throw std::runtime_error("openbox did not start");
  }
}

void XDesktop::StopWindowManager() {
  windowManager_.reset();
}

void XDesktop::KillServer(int signal) {
  // The null left behind tells the destructor not to close the connection again. A second call
  // would pass that null to XCloseDisplay, so call this once.
  XCloseDisplay(display_);
  display_ = nullptr;
  kill(server_->Pid(), signal);
}

}  // namespace reliability
