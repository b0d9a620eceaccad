#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Compositor.h"
#include "Screenshot.h"
#include "desktop/DesktopSession.h"

namespace wayland {

struct SwayOptions {
  int width = 1024;  // of its one output, HEADLESS-1
  int height = 768;
};

// Why sway cannot be run here (a program it needs is missing), or nothing when it can. Tests
// skip with this message.
std::optional<std::string> SwayMissing();

// A headless sway of its own: its own runtime directory and Wayland socket, no input devices,
// software rendering, one output, no bar and no wallpaper. Sway refuses to run as root, so as
// root it runs as user nobody, whose runtime directory this is. Its Xwayland starts on the
// first use of X() or XDisplayName(), and lets in the test's own user. The pointer is a virtual
// one of the compositor's seat.
class SwaySession : public Compositor {
 public:
  // Raises std::runtime_error when sway does not come up.
  explicit SwaySession(const SwayOptions& options = {});
  ~SwaySession() override;

  // What a Wayland client needs to find the compositor: WAYLAND_DISPLAY and XDG_RUNTIME_DIR.
  ChildProcess::Environment WaylandEnvironment() const;
  const std::string& WaylandDisplay() const { return waylandDisplay_; }
  const std::filesystem::path& RuntimeDirectory() const { return Directory(); }

  const std::string& XDisplayName() override;

  // The answer of `swaymsg -t type` (get_tree, get_outputs, ...): JSON text.
  std::string Message(const std::string& type);
  // Runs a sway command (`swaymsg command`); raises std::runtime_error when sway refuses it.
  void Command(const std::string& command);

  Screenshot Capture(const desktop::Box& area) override;
  // All of the output.
  Screenshot Capture() { return Capture({0, 0, Width(), Height()}); }

 private:
  ChildProcess::Environment ClientEnvironment() const override;
  std::unique_ptr<VirtualPointer> MakePointer() override;
  std::string RunSwaymsg(const std::vector<std::string>& arguments);
  void StartXwayland();

  std::unique_ptr<ChildProcess> sway_;
  std::string waylandDisplay_;
  std::string swaySocket_;
  std::string xDisplayName_;
  int runs_ = 0;  // names the output files of helper programs
};

}  // namespace wayland
