#pragma once

#include <sys/types.h>

#include <memory>
#include <optional>
#include <string>

#include "Compositor.h"

namespace wayland {

struct MutterOptions {
  int width = 1024;  // of its one virtual monitor
  int height = 768;
};

// Why mutter cannot be run here, or nothing when it can. Tests skip with this message.
std::optional<std::string> MutterMissing();

// A headless mutter of its own (the compositor of GNOME), on a session bus of its own, with
// PipeWire for its screen casts, one virtual monitor and its Xwayland. The pointer is moved
// through mutter's remote-desktop interface. The test process takes the Xwayland's XAUTHORITY
// into its own environment.
class MutterSession : public Compositor {
 public:
  // Raises std::runtime_error when mutter does not come up.
  explicit MutterSession(const MutterOptions& options = {});
  ~MutterSession() override;

 private:
  ChildProcess::Environment ClientEnvironment() const override;
  std::unique_ptr<VirtualPointer> MakePointer() override;

  pid_t pipeWire_ = 0;  // outlives mutter unless stopped
};

}  // namespace wayland
