/*
 * Brings up a throwaway X desktop and gives a test one Xlib connection through which it moves the
 * pointer, reads pixels and walks the window tree. The constructor works in a fixed order, each
 * step needing the one before: temporary directory, font configuration, server, connection,
 * resources, window manager. The shared display_ is valid from then until StopServer or
 * KillServer, after which no method that uses it may be called. Program output collects in
 * directory_, so OutputOf still works after the server has gone, until the destructor removes the
 * directory.
 */
#include "DesktopSession.h"

#include "Files.h"
#include "XErrors.h"
#include "XPointer.h"
#include "XWindows.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>
#include <stdexcept>

namespace desktop {
namespace {

// Allowed separately for the server's display number and for the window manager's first frame.
constexpr Seconds StartTimeout{15};

// Reads the display number Xvfb writes once it accepts connections.
std::string ReadDisplayNumber(int fd) {
  // Reads byte by byte up to the newline, so "9\n" gives "9". Polling in slices of 100 ms lets the
  // loop notice the deadline while the pipe is silent; end of file breaks out and throws at once.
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

}  // namespace

// GoogleTest prints compared values through these operators, so a failed colour check reads
// "rgb(16, 32, 48)" instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Rgb& colour) {
  return out << "rgb(" << colour.red << ", " << colour.green << ", " << colour.blue << ")";
}

std::ostream& operator<<(std::ostream& out, const Box& box) {
  return out << box.width << "x" << box.height << " at " << box.x << "," << box.y;
}

DesktopSession::DesktopSession(const SessionOptions& options) {
  // mkdtemp replaces the X's in place, so the string must be writable and holds the real path
  // afterwards.
  std::string pattern = (std::filesystem::temp_directory_path() / "peekstrip-desktop-XXXXXX");
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary directory");
  directory_ = pattern;
  WriteFontConfig(FontConfig(), options.font);

  int pipeFds[2];
  if (pipe(pipeFds) != 0) throw std::runtime_error("pipe failed");
  const std::string screen =
      std::to_string(options.width) + "x" + std::to_string(options.height) + "x24";
  // With -displayfd the server chooses a free display and writes its number into the pipe;
  // -noreset keeps it from resetting when its last client disconnects.
  std::vector<std::string> command{"Xvfb",     "-displayfd", std::to_string(pipeFds[1]),
                                   "-screen",  "0",          screen,
                                   "-noreset", "-nolisten",  "tcp"};
  if (options.secondScreen) {
    for (const char* argument : {"-screen", "1", "800x600x24"}) command.emplace_back(argument);
  }
  server_ = std::make_unique<ChildProcess>(command, ChildProcess::Environment{},
                                           (directory_ / "Xvfb.log").string(), pipeFds[1]);
  // Only the server may hold the write end now: if it dies early, the read sees end of file
  // instead of waiting out the timeout.
  close(pipeFds[1]);
  try {
    displayName_ = std::string(":").append(ReadDisplayNumber(pipeFds[0]));
  } catch (...) {
    close(pipeFds[0]);
    throw;
  }
  close(pipeFds[0]);

  display_ = XOpenDisplay(displayName_.c_str());
  if (display_ == nullptr) throw std::runtime_error("cannot connect to " + displayName_);
  // Windows of other clients (a window manager's above all) may vanish between listing them and
  // asking about them; any other error is the test's own.
  XSetErrorHandler(XErrorHandler<BadWindow>);
  // Set before the window manager starts, so that it and later programs find the value when they
  // connect.
  if (options.dpi != 0) SetXftDpi(options.dpi);
  if (options.windowManager != nullptr) StartWindowManager(options.windowManager);
}

// The connection closes while the server still runs, because Xlib by default exits the whole
// process on a lost connection. The window manager goes before its server, and the error_code
// overload keeps a failed removal from throwing out of the destructor.
DesktopSession::~DesktopSession() {
  if (display_ != nullptr) XCloseDisplay(display_);
  windowManager_.reset();
  server_.reset();
  std::error_code ignored;
  std::filesystem::remove_all(directory_, ignored);
}

// Replaces the whole resource property, so any other resources there are lost: 120 leaves just
// "Xft.dpi:\t120\n". The sync makes sure the server has it before a program is started.
void DesktopSession::SetXftDpi(double dpi) {
  std::ostringstream text;
  text << "Xft.dpi:\t" << dpi << "\n";
  const std::string resources = text.str();
  XChangeProperty(display_, DefaultRootWindow(display_), XA_RESOURCE_MANAGER, XA_STRING, 8,
                  PropModeReplace, reinterpret_cast<const unsigned char*>(resources.data()),
                  static_cast<int>(resources.size()));
  XSync(display_, False);
}

void DesktopSession::StartWindowManager(const std::string& name) {
  const std::string home = (directory_ / "home").string();
  std::filesystem::create_directories(directory_ / "home" / "config");
  // No session manager: the window manager alone, with an empty home of its own.
  std::vector<std::string> command{name};
  if (name == "openbox") command.push_back("--sm-disable");
  // Ends the old one first: the assignment below would start the new one while the old still runs,
  // and X lets only one client at a time manage a root window.
  windowManager_.reset();
  windowManager_ = std::make_unique<ChildProcess>(
      command,
      ChildProcess::Environment{
          {"DISPLAY", displayName_}, {"HOME", home}, {"XDG_CONFIG_HOME", home + "/config"}},
      (directory_ / (name + ".log")).string());
  WaitForWindowManager();
}

void DesktopSession::StopWindowManager() {
  windowManager_.reset();
}

void DesktopSession::WaitForWindowManager() {
  // A window manager may announce itself before it has finished starting, and a window mapped
  // meanwhile may be lost; it is ready once it frames a window of ours.
  Window root = DefaultRootWindow(display_);
  const auto framed = WaitUntil(
      [&] {
        // Each round maps a fresh window, since one mapped too early may never be framed, and
        // gives it half a second to gain a parent other than the root.
        const Window probe = XCreateSimpleWindow(display_, root, 0, 0, 10, 10, 0, 0, 0);
        XMapWindow(display_, probe);
        XSync(display_, False);
        const bool managed =
            WaitUntil([&] { return TopLevelOf(probe) != probe; }, Seconds(0.5)).has_value();
        // Removed in every round, framed or not, so no probe is left for Stacking to list.
        XDestroyWindow(display_, probe);
        XSync(display_, False);
        return managed;
      },
      StartTimeout);
  if (!framed) throw std::runtime_error("the window manager did not start");
}

// argv must not be empty, as argv[0] names the log. Programs with the same base name share one log
// file.
std::unique_ptr<ChildProcess> DesktopSession::Launch(const std::vector<std::string>& argv,
                                                     const ChildProcess::Environment& environment) {
  ChildProcess::Environment all = ClientEnvironment(FontConfig());
  all.emplace_back("DISPLAY", displayName_);
  all.insert(all.end(), environment.begin(), environment.end());
  return std::make_unique<ChildProcess>(argv, all,
                                        (directory_ / (BaseName(argv[0]) + ".log")).string());
}

int DesktopSession::RunToEnd(const std::vector<std::string>& argv, Seconds timeout) {
  const std::unique_ptr<ChildProcess> program = Launch(argv);
  const std::optional<int> status =
      program->WaitForExit(std::chrono::duration_cast<std::chrono::milliseconds>(timeout));
  // No status means the timeout passed; the program object is then destroyed on return.
  return status ? ExitCode(*status) : -1;
}

std::string DesktopSession::OutputOf(const std::string& path) const {
  return ReadFile(directory_ / (BaseName(path) + ".log"));
}

void DesktopSession::MovePointer(int x, int y) {
  FakeMotion(display_, x, y);
}

// The coordinates count from the target screen's own corner, and a source window of None makes the
// warp unconditional.
void DesktopSession::MovePointerToScreen(int screen, int x, int y) {
  // A warp to another screen's root is what carries the pointer across screens.
  XWarpPointer(display_, None, RootWindow(display_, screen), 0, 0, 0, 0, x, y);
  XSync(display_, False);
}

void DesktopSession::PressButton() {
  FakeButton(display_, true);
}

void DesktopSession::ReleaseButton() {
  FakeButton(display_, false);
}

void DesktopSession::Click(int x, int y) {
  MovePointer(x, y);
  PressButton();
  ReleaseButton();
}

std::optional<Window> DesktopSession::WaitForOverrideWindow(const std::string& className,
                                                            Seconds timeout) {
  std::optional<Window> found;
  // The assignment inside the condition keeps the window from the last poll, so a timeout leaves
  // it empty.
  WaitUntil([&] { return (found = FindOverrideWindow(display_, className)).has_value(); }, timeout);
  return found;
}

Box DesktopSession::Geometry(Window window) const {
  return WindowBox(display_, window);
}

// Reads from the root window, so it sees whatever is on top at that point, whichever program drew
// it.
Rgb DesktopSession::PixelAt(int x, int y) const {
  XImage* image = XGetImage(display_, DefaultRootWindow(display_), x, y, 1, 1, AllPlanes, ZPixmap);
  // Off the screen there is nothing to read: the test fails and ends what it started.
  if (image == nullptr) {
    throw std::runtime_error("no pixel at " + std::to_string(x) + "," + std::to_string(y));
  }
  const unsigned long pixel = XGetPixel(image, 0, 0);
  const Visual* visual = DefaultVisual(display_, DefaultScreen(display_));
  // Shifts mask and value together until the mask's lowest bit is set: pixel 0x102030 with mask
  // 0xFF0000 gives 0x100000, then 16. The mask must have a bit set or the loop would not end.
  const auto channel = [pixel](unsigned long mask) {
    unsigned long value = pixel & mask;
    while ((mask & 1) == 0) {
      mask >>= 1;
      value >>= 1;
    }
    return static_cast<int>(value);
  };
  const Rgb rgb{channel(visual->red_mask), channel(visual->green_mask), channel(visual->blue_mask)};
  XDestroyImage(image);
  return rgb;
}

std::vector<Window> DesktopSession::Stacking() const {
  return TopLevels(display_);
}

// Climbs one parent at a time: a framed client leads to its frame, whose parent is the root, and
// the frame is returned. An unframed window returns itself, which WaitForWindowManager relies on.
// If a window vanishes during the climb, the last one reached is returned.
Window DesktopSession::TopLevelOf(Window window) const {
  for (;;) {
    Window root = None;
    Window parent = None;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display_, window, &root, &parent, &children, &count)) return window;
    if (children != nullptr) XFree(children);
    if (parent == root || parent == None) return window;
    window = parent;
  }
}

void DesktopSession::StopServer() {
  XCloseDisplay(display_);
  // Null tells the destructor that the connection is already closed.
  display_ = nullptr;
  server_->Stop();
}

// Only sends the signal and does not wait, so the server may still be running on return.
void DesktopSession::KillServer(int signal) {
  XCloseDisplay(display_);
  display_ = nullptr;
  kill(server_->Pid(), signal);
}

}  // namespace desktop
