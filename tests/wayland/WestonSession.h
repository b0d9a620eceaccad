#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Compositor.h"

namespace wayland {

struct WestonOptions {
  int width = 1024;  // of its one headless output
  int height = 768;
  bool xwayland = false;  // whether it loads its Xwayland module
};

// Why weston cannot be run here, or nothing when it can. Tests skip with this message.
std::optional<std::string> WestonMissing();

// A headless weston of its own (the reference compositor, which offers no layer shell): its
// desktop shell, one output and no input devices. With Xwayland it picks a free X display itself
// and names it in its log; its Xwayland starts on the first X client and lets in any local one.
class WestonSession : public Compositor {
 public:
  // Raises std::runtime_error when weston does not come up.
  explicit WestonSession(const WestonOptions& options = {});

 private:
  ChildProcess::Environment ClientEnvironment() const override;
  // Headless weston has no input devices and offers no protocol to make one.
  std::unique_ptr<VirtualPointer> MakePointer() override;
};

}  // namespace wayland
