#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "BusSession.h"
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

// A headless KWin of its own (the compositor of Plasma), on virtual outputs, in a runtime
// directory and on a session bus of its own, with its Xwayland where asked. The pointer is KWin's
// fake input, moved in logical pixels; screenshots come from its screenshot interface. KWin runs
// a child of its own for as long as the session lasts, which tells the test the session's
// environment.
class KwinSession : public Compositor {
 public:
  // Raises std::runtime_error when KWin does not come up.
  explicit KwinSession(const KwinOptions& options = {});
  ~KwinSession() override;

  double Scale() const { return scale_; }
  // Raises std::runtime_error when the session has no Xwayland.
  const std::string& XDisplayName() override;
  // The area is in logical pixels; the shot's left and top are its corner in the output's
  // pixels.
  Screenshot Capture(const desktop::Box& area) override;
  // All of the first output.
  Screenshot Capture() { return Capture({0, 0, Width(), Height()}); }

  // Runs kscreen-doctor on the session's outputs with `arguments` (as
  // "output.Virtual-0.scale.2"); its output. Raises std::runtime_error when it fails.
  std::string KscreenDoctor(const std::vector<std::string>& arguments);

 private:
  ChildProcess::Environment ClientEnvironment() const override;
  std::unique_ptr<VirtualPointer> MakePointer() override;
  // Runs a helper program to its end; its output. Raises std::runtime_error when it fails.
  std::string Run(const std::vector<std::string>& argv,
                  const ChildProcess::Environment& environment = {});

  double scale_;
  std::unique_ptr<BusSession> bus_;  // KWin and its child
  std::string xDisplayName_;
  // Takes the screenshots, started on first use: one program for all of them, for polling.
  std::unique_ptr<CommandTool> screenshots_;
  int runs_ = 0;  // names the screenshots
};

}  // namespace wayland
