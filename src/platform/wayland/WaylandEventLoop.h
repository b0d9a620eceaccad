#pragma once

#include <optional>

#include "platform/posix/HandlerDelivery.h"
#include "platform/posix/TimerSchedule.h"
#include "platform/wayland/FormRegistry.h"
#include "platform/wayland/WaylandConnection.h"

namespace wayland {

// Delivers the compositor's events and timer ticks until no form is left or a handler fails.
// One thread: it sleeps in poll() on the display's descriptor until the next timer deadline,
// reading and dispatching what arrives.
class WaylandEventLoop {
 public:
  WaylandEventLoop(const WaylandConnection& connection, FormRegistry& forms,
                   toolkit::HandlerDelivery& delivery)
      : connection_(connection), forms_(forms), delivery_(delivery) {}

  // The program's exit status: 0 when the last form has gone, 1 after a handler's error. A lost
  // compositor ends the program from here with status 1.
  int Run();

 private:
  void FireDueTimers();
  // What events and ticks changed goes out in one commit per form, before the loop waits.
  void FlushForms();
  std::optional<toolkit::Deadline> NextDeadline() const;
  void WaitAndDispatch();
  void Flush();
  bool Finished() const { return delivery_.Failed() || forms_.Empty(); }

  const WaylandConnection& connection_;
  FormRegistry& forms_;
  toolkit::HandlerDelivery& delivery_;
};

}  // namespace wayland
