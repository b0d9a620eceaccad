#pragma once

// Before Xlib, whose macros (None, Bool) would rename some of its words.
#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "ChildProcess.h"
#include "Polling.h"

namespace reliability {

struct DesktopOptions {
  int width = 1024;
  int height = 768;
  std::string resources;  // RESOURCE_MANAGER on the root before anything starts, e.g. Xft.dpi
  bool windowManager = false;
};

struct Box {
  int x, y, width, height;
  friend bool operator==(const Box&, const Box&) = default;
};
std::ostream& operator<<(std::ostream& out, const Box& box);

// A private Xvfb (on a display it picks itself) that a test may take away, an openbox it may
// start and end at will, and the test's own connection. Everything is ended by process id.
class XDesktop {
 public:
  explicit XDesktop(const DesktopOptions& options);
  ~XDesktop();
  XDesktop(const XDesktop&) = delete;
  XDesktop& operator=(const XDesktop&) = delete;

  Display* Dpy() const { return display_; }
  // Starts the program with this display and `environment` added; output goes to a file.
  std::unique_ptr<desktop::ChildProcess> Launch(const std::vector<std::string>& argv,
                                                desktop::ChildProcess::Environment environment);
  std::string Output() const;
  // The strip's window once it is viewable.
  std::optional<Window> WaitForStrip(desktop::Seconds timeout);
  Box Geometry(Window window) const;
  void MovePointer(int x, int y);
  void Click(int x, int y);

  void StartWindowManager();
  void StopWindowManager();
  // Kills the server with `signal`; the test's connection is dropped first.
  void KillServer(int signal);

 private:
  std::filesystem::path directory_;
  std::unique_ptr<desktop::ChildProcess> server_;
  std::unique_ptr<desktop::ChildProcess> windowManager_;
  std::string displayName_;
  Display* display_ = nullptr;
};

}  // namespace reliability
