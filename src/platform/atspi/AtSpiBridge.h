#pragma once

#include <poll.h>

#include <span>
#include <string>
#include <vector>

#include "platform/atspi/AccessibilityStatus.h"
#include "platform/atspi/AtkObjects.h"
#include "platform/atspi/MainContextPoll.h"
#include "toolkit/AppInfo.h"
#include "toolkit/Driver.h"

namespace atspi {

// The form's accessible tree served over AT-SPI, on X11 and Wayland alike, while assistive
// technology is in use: ATK's bridge (at-spi2-core's atk-bridge, loaded only then) serves the
// registry, the clients' cache and the events they listen for, from GLib's main context run in
// the driver's own wait. Until then the program holds one idle connection to the session bus
// that says when, and none to the accessibility bus.
class AtSpiBridge {
 public:
  explicit AtSpiBridge(const toolkit::AppInfo& app);
  ~AtSpiBridge();
  AtSpiBridge(const AtSpiBridge&) = delete;
  AtSpiBridge& operator=(const AtSpiBridge&) = delete;

  void Offer(toolkit::AccessibleTree* tree) { objects_.Offer(tree); }
  void Showing(bool showing) { objects_.Showing(showing); }
  // Whether the bridge serves an accessibility bus now.
  bool Serving() const { return !servedBus_.empty(); }

  // Appends the descriptors a wait must watch; the milliseconds until it must end at the
  // latest, -1 for no limit.
  int AddSources(std::vector<pollfd>& sources);
  // What poll() said of them, in the order AddSources gave them.
  void Polled(std::span<const pollfd> polled);
  // Handles what arrived: serving starts or stops as the session says, clients are answered,
  // and then the actions they took are told `events`.
  void Dispatch(toolkit::DriverEvents& events);

 private:
  void Serve(bool on);

  std::string version_;
  AccessibilityStatus status_;
  AtkObjects objects_;
  MainContextPoll mainContext_;
  bool watching_ = false;
  bool statusPolled_ = false;  // the status's descriptor is among the sources
  std::string servedBus_;      // the accessibility bus served, empty while none is
  void* library_ = nullptr;    // the bridge, once loaded
};

}  // namespace atspi
