#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Compositor.h"

namespace wayland {

struct SwayOptions {
  int width = 1024;  // of its one output, HEADLESS-1
  int height = 768;
};

// Why sway cannot be run here (a program it needs is missing), or nothing when it can. Tests
// skip with this message.
std::optional<std::string> SwayMissing();

// A headless sway of its own: no input devices, software rendering, one output, no bar and no
// wallpaper. Sway refuses to run as root, so as root it runs as user nobody, whose runtime
// directory this is. Its Xwayland starts on the first use of X() or XDisplayName(), and lets in
// the test's own user. The pointer is a virtual one of the compositor's seat.
class SwaySession : public Compositor {
 public:
  // Raises std::runtime_error when sway does not come up.
  explicit SwaySession(const SwayOptions& options = {});

  // The answer of `swaymsg -t type` (get_tree, get_outputs, ...): JSON text.
  std::string Message(const std::string& type);
  // Runs a sway command (`swaymsg command`); raises std::runtime_error when sway refuses it.
  void Command(const std::string& command);

 private:
  std::string StartXwayland() override;
  Screenshot Shoot(const desktop::Box& area) override;
  std::string RunSwaymsg(const std::vector<std::string>& arguments);

  std::string swaySocket_;
};

}  // namespace wayland
