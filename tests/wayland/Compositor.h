#pragma once

// Before Xlib, whose macros (None, Bool) would rename some of its words.
#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "BusSession.h"
#include "Screenshot.h"
#include "VirtualPointer.h"
#include "desktop/ChildProcess.h"
#include "desktop/ClientEnvironment.h"
#include "desktop/Files.h"
#include "desktop/Polling.h"

namespace wayland {

using desktop::ChildProcess;
using desktop::ReadFile;
using desktop::Seconds;

// Where `program` is on the PATH; empty when it is not.
std::filesystem::path ProgramPath(const std::string& program);
// Whether `program` is on the PATH.
bool Installed(const std::string& program);
// Why a test cannot run: the first of `programs` that is not on the PATH, or nothing.
std::optional<std::string> MissingProgram(std::initializer_list<const char*> programs);

// A headless Wayland compositor of the test's own, with one output, its Xwayland, programs
// started on it and a pointer moved through it as a real device would be. Its runtime directory
// is a directory of its own, which holds its sockets and its files. Everything it starts it
// stops again by process id. Each compositor's session adds how it is started, when it is
// ready, and its pointer and screenshots.
class Compositor {
 public:
  // Ends the test's connections, then the compositor, and removes its directory.
  virtual ~Compositor();
  Compositor(const Compositor&) = delete;
  Compositor& operator=(const Compositor&) = delete;

  int Width() const { return width_; }
  int Height() const { return height_; }
  const std::filesystem::path& RuntimeDirectory() const { return directory_; }
  // The name of its Wayland socket in the runtime directory.
  const std::string& WaylandDisplay() const { return waylandDisplay_; }
  // What a Wayland client needs to find the compositor: WAYLAND_DISPLAY and XDG_RUNTIME_DIR.
  ChildProcess::Environment WaylandEnvironment() const;
  // The X display of the compositor's Xwayland, started on first use where it starts lazily.
  // Raises std::runtime_error where the compositor runs none.
  const std::string& XDisplayName();
  // The test's own connection to Xwayland.
  Display* X();
  // Starts a program as the test's user with what a client of this desktop needs in its
  // environment (desktop::ClientEnvironment, the compositor's sockets, and DISPLAY once Xwayland
  // runs), plus `environment`; its output goes to a file named after argv[0].
  std::unique_ptr<ChildProcess> Launch(const std::vector<std::string>& argv,
                                       const ChildProcess::Environment& environment = {});
  std::string OutputOf(const std::string& path) const;
  // The sans-serif of the programs started from now on; DejaVu Sans until a test says otherwise.
  void UseFont(const std::string& family);
  // The pointer, created on first use.
  VirtualPointer& Pointer();
  // What the output shows of `area`, given in the compositor's layout (logical pixels), in the
  // output's own pixels: at scale 2 each pixel of the area is four of the shot. Raises
  // std::runtime_error where the compositor takes no screenshots.
  Screenshot Capture(const desktop::Box& area) { return Shoot(area); }
  // All of the (first) output.
  Screenshot Capture() { return Capture({0, 0, Width(), Height()}); }

 protected:
  // Makes the directory; `name` names it, the compositor's output file and its errors.
  Compositor(const std::string& name, int width, int height);

  // Starts the compositor, `command`, with the runtime directory as its runtime directory and
  // home, no outer desktop's displays, and `environment`; its output goes to Log(name).
  void Start(const std::vector<std::string>& command, const ChildProcess::Environment& environment);
  // Starts it so on a session bus of its own, by the shell command line that `start` makes of
  // the command line of the bus's child: one that starts the compositor with that child. Raises
  // std::runtime_error when the child has not reported within `timeout`.
  void StartOnBus(const std::function<std::string(const std::string& child)>& start,
                  const ChildProcess::Environment& environment, Seconds timeout);
  // Waits up to `timeout` until `ready` holds. Raises std::runtime_error with the compositor's
  // output, and that of `alsoLog` where given, when it does not or the compositor ends first.
  void WaitUntilReady(const std::function<bool()>& ready, Seconds timeout,
                      const std::filesystem::path& alsoLog = {});
  // Ends the test's connections, then the compositor and its Xwayland; on a bus, by ending the
  // bus's child, with which the compositor ends. The destructor calls it; a session calls it
  // first where what it started besides must outlive the compositor.
  void End();

  const BusSession& Bus() const { return *bus_; }
  void SetWaylandDisplay(const std::string& name) { waylandDisplay_ = name; }
  void SetXDisplayName(const std::string& name) { xDisplayName_ = name; }
  // Whether Xwayland's display is known.
  bool HasXDisplay() const { return !xDisplayName_.empty(); }

  // What Launch adds to a program's environment: WaylandEnvironment(), the session bus where
  // there is one, and DISPLAY once Xwayland runs.
  virtual ChildProcess::Environment ClientEnvironment() const;
  // The seat's pointer through peekstrip_virtual_pointer on the Wayland socket, in output pixels.
  virtual std::unique_ptr<VirtualPointer> MakePointer();
  // Starts Xwayland where the compositor starts it on demand only; its display.
  virtual std::string StartXwayland();
  virtual Screenshot Shoot(const desktop::Box& area);

  // Runs a helper program as Launch would, to its end within a few seconds; its output. Raises
  // std::runtime_error when it fails.
  std::string RunToEnd(const std::vector<std::string>& argv,
                       const ChildProcess::Environment& environment = {});
  // A screenshot that `take` writes as a binary PPM file to the path it is given; the shot's
  // top left corner is (left, top) in output pixels.
  Screenshot ReadShot(const std::function<void(const std::string& path)>& take, int left, int top);

  const std::filesystem::path& Directory() const { return directory_; }
  std::filesystem::path FontConfig() const { return directory_ / "fonts.conf"; }
  std::string Log(const std::string& name) const { return (directory_ / (name + ".log")).string(); }

 private:
  // Ends the pointer and the test's connection to Xwayland, which the compositor takes with it.
  void Disconnect();

  std::string name_;
  int width_;
  int height_;
  std::filesystem::path directory_;
  std::unique_ptr<BusSession> bus_;  // where the compositor runs on a bus of its own
  std::unique_ptr<ChildProcess> compositor_;
  std::string waylandDisplay_;
  std::string xDisplayName_;
  Display* display_ = nullptr;
  std::unique_ptr<VirtualPointer> pointer_;
  int shots_ = 0;  // names the screenshots' files
};

}  // namespace wayland
