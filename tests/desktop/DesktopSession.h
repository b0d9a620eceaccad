#pragma once

// Before Xlib, whose macros (None, Bool) would rename some of its words.
#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "ClientEnvironment.h"
#include "Polling.h"

namespace desktop {

struct SessionOptions {
  int width = 1024;
  int height = 768;
  double dpi = 0;                       // written as Xft.dpi into the server's resources when not 0
  const char* windowManager = nullptr;  // "openbox" or "icewm", started on the server
  bool secondScreen = false;            // an X screen 1 of 800 x 600 beside the usual screen 0
  const char* font = DejaVuSans;        // the programs' sans-serif
};

struct Rgb {
  int red;
  int green;
  int blue;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

// A window's place on the root window and its size.
struct Box {
  int x;
  int y;
  int width;
  int height;
  friend bool operator==(const Box&, const Box&) = default;
};

std::ostream& operator<<(std::ostream& out, const Rgb& colour);
std::ostream& operator<<(std::ostream& out, const Box& box);

// A private X server (Xvfb on a display it picks itself), optionally with a window manager on
// it, and the test's own connection to it for reading and driving the screen. Everything it
// starts it stops again by process id.
class DesktopSession {
 public:
  // Raises std::runtime_error when the server or the window manager does not come up.
  explicit DesktopSession(const SessionOptions& options);
  ~DesktopSession();
  DesktopSession(const DesktopSession&) = delete;
  DesktopSession& operator=(const DesktopSession&) = delete;

  Display* Dpy() const { return display_; }
  const std::string& DisplayName() const { return displayName_; }
  // The font configuration its clients are given, for one in the test's own process.
  std::filesystem::path FontConfig() const { return directory_ / "fonts.conf"; }
  // Starts a program on this display with what a client needs (ClientEnvironment) and
  // `environment` added; its output goes to a file named after argv[0].
  std::unique_ptr<ChildProcess> Launch(const std::vector<std::string>& argv,
                                       const ChildProcess::Environment& environment = {});
  std::unique_ptr<ChildProcess> Launch(const std::string& path) {
    return Launch(std::vector<std::string>{path});
  }
  std::string OutputOf(const std::string& path) const;
  // Runs a program on this display to its end, at most `timeout`; its exit code, or -1 when it
  // was ended by a signal or had to be stopped.
  int RunToEnd(const std::vector<std::string>& argv, Seconds timeout);

  // The real pointer, moved and clicked through XTest.
  void MovePointer(int x, int y);
  // Onto another X screen of the server (with secondScreen).
  void MovePointerToScreen(int screen, int x, int y);
  void PressButton();
  void ReleaseButton();
  void Click(int x, int y);

  // A viewable override-redirect top-level window of that WM_CLASS name, waited for.
  std::optional<Window> WaitForOverrideWindow(const std::string& className, Seconds timeout);
  Box Geometry(Window window) const;
  Rgb PixelAt(int x, int y) const;
  // Top-level windows, bottom first.
  std::vector<Window> Stacking() const;
  // The child of the root that holds `window`: its window manager frame, when it has one.
  Window TopLevelOf(Window window) const;

  // Ends the server under the programs on it; the test's connection is closed first.
  void StopServer();
  // Kills the server with `signal`: SIGTERM lets Xvfb close its clients' connections, SIGKILL
  // just drops them. The test's connection is closed first.
  void KillServer(int signal);

  // Starts the window manager (again) and waits until it manages windows; ends it.
  void StartWindowManager(const std::string& name);
  void StopWindowManager();

  // Writes Xft.dpi into the server's resources, as a settings daemon does.
  void SetXftDpi(double dpi);

 private:
  void WaitForWindowManager();

  std::filesystem::path directory_;
  std::unique_ptr<ChildProcess> server_;
  std::unique_ptr<ChildProcess> windowManager_;
  std::string displayName_;
  Display* display_ = nullptr;
};

}  // namespace desktop
