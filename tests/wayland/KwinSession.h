#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "CommandTool.h"
#include "Compositor.h"

namespace wayland {

struct KwinOptions {
  int width = 1024;  // of each virtual output, in logical pixels
  int height = 768;
  double scale = 1;  // of each output: at 1.25 the 1024 x 768 output has a 1280 x 960 mode
  int outputs = 1;   // Virtual-0, Virtual-1, ... side by side
  bool xwayland = false;
};

// Why KWin cannot be run here, or nothing when it can. Tests skip with this message.
std::optional<std::string> KwinMissing();

// A headless KWin of its own (the compositor of Plasma), on virtual outputs and on a session bus
// of its own, with its Xwayland where asked. The pointer is KWin's fake input, moved in logical
// pixels; screenshots come from its screenshot interface.
class KwinSession : public Compositor {
 public:
  // Raises std::runtime_error when KWin does not come up.
  explicit KwinSession(const KwinOptions& options = {});

  double Scale() const { return scale_; }

  // Runs kscreen-doctor on the session's outputs with `arguments` (as
  // "output.Virtual-0.scale.2"); its output. Raises std::runtime_error when it fails.
  std::string KscreenDoctor(const std::vector<std::string>& arguments);

 private:
  // The area is in logical pixels; the shot's left and top are its corner in the output's
  // pixels.
  Screenshot Shoot(const desktop::Box& area) override;

  double scale_;
  // Takes the screenshots, started on first use: one program for all of them, for polling.
  std::unique_ptr<CommandTool> screenshots_;
};

}  // namespace wayland
