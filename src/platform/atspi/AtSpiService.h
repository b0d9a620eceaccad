#pragma once

#include <string>

#include "platform/atspi/AccessibilityStatus.h"
#include "platform/atspi/AtSpiBridge.h"
#include "platform/posix/PollDriver.h"
#include "toolkit/AppInfo.h"
#include "toolkit/Driver.h"

namespace atspi {

// The accessibility side of the X11 and Wayland drivers: the form's tree served over AT-SPI on
// the bus the environment names, while assistive technology is in use, from sources of the
// driver's own wait.
//
// NO_AT_BRIDGE=1 (as atk-bridge reads it) turns it off before anything is joined or loaded.
// With a session bus, org.a11y.Status decides, and the bus served is AT_SPI_BUS_ADDRESS where
// that is set (a sandbox sets it for every program), else the one the session names. Without
// a session bus, AT_SPI_BUS_ADDRESS alone is served: it is the user's own request, and with no
// service to say when its bus went or came back, it is served once, while it lasts. Until a bus
// is served the program holds at most one idle connection to the session bus, and makes no
// accessible object.
class AtSpiService final : public toolkit::AccessibleDriver {
 public:
  // Adds its sources to `wait`, which outlives it, and joins the session bus.
  AtSpiService(const toolkit::AppInfo& app, posix::PollWait& wait);

  void Offer(toolkit::AccessibleTree* tree) override { bridge_.Offer(tree); }
  // Whether the window is mapped, hidden strip or not: its objects are showing while it is.
  void Showing(bool showing) { bridge_.Showing(showing); }
  // A client can reach the tree.
  bool Serving() const override { return bridge_.Serving(); }

 private:
  AccessibilityStatus status_;
  AtSpiBridge bridge_;
  std::string userBus_;  // AT_SPI_BUS_ADDRESS as the program found it
};

}  // namespace atspi
