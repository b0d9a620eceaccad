#pragma once

// Before Xlib, whose macros (None, Bool) would rename some of its words.
#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Screenshot.h"
#include "VirtualPointer.h"
#include "desktop/ChildProcess.h"
#include "desktop/DesktopSession.h"
#include "desktop/Polling.h"

namespace wayland {

using desktop::ChildProcess;
using desktop::Seconds;

struct SwayOptions {
  int width = 1024;  // of its one output, HEADLESS-1
  int height = 768;
};

// Whether `program` is on the PATH.
bool Installed(const std::string& program);

// Why sway cannot be run here (a program it needs is missing), or nothing when it can. Tests
// skip with this message.
std::optional<std::string> SwayMissing();

// A headless sway of its own: its own runtime directory and Wayland socket, no input devices,
// software rendering, one output, no bar and no wallpaper. Sway refuses to run as root, so as
// root it runs as user nobody, whose runtime directory this is. Its Xwayland starts on the
// first use of X() or XDisplayName(), and lets in the test's own user. The pointer is a virtual
// one of the compositor's seat, moved through the compositor as a real device would be.
// Everything it starts it stops again by process id.
class SwaySession {
 public:
  // Raises std::runtime_error when sway does not come up.
  explicit SwaySession(const SwayOptions& options = {});
  ~SwaySession();
  SwaySession(const SwaySession&) = delete;
  SwaySession& operator=(const SwaySession&) = delete;

  int Width() const { return options_.width; }
  int Height() const { return options_.height; }
  // What a Wayland client needs to find the compositor: WAYLAND_DISPLAY and XDG_RUNTIME_DIR.
  ChildProcess::Environment WaylandEnvironment() const;
  const std::string& WaylandDisplay() const { return waylandDisplay_; }
  const std::filesystem::path& RuntimeDirectory() const { return directory_; }

  // The X display of sway's Xwayland, started and opened to the test's user on first use.
  const std::string& XDisplayName();
  // The test's own connection to Xwayland.
  Display* X();

  // Starts a program as the test's user with the compositor's Wayland environment, plus DISPLAY
  // once Xwayland runs, plus `environment`; its output goes to a file named after argv[0].
  std::unique_ptr<ChildProcess> Launch(const std::vector<std::string>& argv,
                                       const ChildProcess::Environment& environment = {});
  std::string OutputOf(const std::string& path) const;

  // The answer of `swaymsg -t type` (get_tree, get_outputs, ...): JSON text.
  std::string Message(const std::string& type);
  // Runs a sway command (`swaymsg command`); raises std::runtime_error when sway refuses it.
  void Command(const std::string& command);

  // The seat's pointer, created on first use.
  VirtualPointer& Pointer();
  // What the output shows of the area, or of all of it.
  Screenshot Capture(const desktop::Box& area);
  Screenshot Capture() { return Capture({0, 0, options_.width, options_.height}); }

 private:
  std::string RunSwaymsg(const std::vector<std::string>& arguments);
  void StartXwayland();

  SwayOptions options_;
  std::filesystem::path directory_;
  std::unique_ptr<ChildProcess> sway_;
  std::string waylandDisplay_;
  std::string swaySocket_;
  std::string xDisplayName_;
  Display* display_ = nullptr;
  std::unique_ptr<VirtualPointer> pointer_;
  int runs_ = 0;  // names the output files of helper programs
};

}  // namespace wayland
