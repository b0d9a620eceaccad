#include "platform/wayland/WaylandEventLoop.h"

#include <poll.h>

#include <cerrno>

#include "platform/wayland/WaylandForm.h"
#include "toolkit/kit/Error.h"

namespace wayland {

int WaylandEventLoop::Run() {
  while (!Finished()) {
    FireDueTimers();
    if (Finished()) break;
    FlushForms();
    if (Finished()) break;
    WaitAndDispatch();
  }
  return delivery_.Failed() ? 1 : 0;
}

void WaylandEventLoop::FireDueTimers() {
  const toolkit::Deadline now = toolkit::MonotonicClock::now();
  const std::optional<toolkit::Deadline> next = NextDeadline();
  if (!next || *next > now) return;
  for (WaylandForm* form : forms_.All()) {
    for (WaylandTimer* timer : form->Timers()) {
      // An earlier handler may have ended the program, unloaded this form or stopped the timer.
      if (Finished() || !forms_.Contains(*form)) return;
      if (timer->Running() && timer->Due() <= now) timer->Fire(now);
    }
  }
}

void WaylandEventLoop::FlushForms() {
  for (WaylandForm* form : forms_.Current()) {
    try {
      form->Flush();
    } catch (const toolkit::ToolkitError& error) {
      delivery_.ToolkitFailed(error);
      return;
    }
  }
}

std::optional<toolkit::Deadline> WaylandEventLoop::NextDeadline() const {
  std::optional<toolkit::Deadline> next;
  for (WaylandForm* form : forms_.Current()) {
    for (WaylandTimer* timer : form->Timers()) {
      if (timer->Running() && (!next || timer->Due() < *next)) next = timer->Due();
    }
  }
  return next;
}

void WaylandEventLoop::WaitAndDispatch() {
  wl_display* display = connection_.Display();
  // Events already queued (read during a round trip, say) are handled before any sleep.
  while (wl_display_prepare_read(display) != 0) {
    if (wl_display_dispatch_pending(display) < 0) connection_.Lost();
    if (Finished()) return;
  }
  Flush();
  const std::optional<toolkit::Deadline> deadline = NextDeadline();
  const int timeout =
      deadline ? toolkit::MillisecondsUntil(*deadline, toolkit::MonotonicClock::now()) : -1;
  pollfd fd{wl_display_get_fd(display), POLLIN, 0};
  const int ready = poll(&fd, 1, timeout);
  if (ready > 0) {
    // Readable or hung up: a compositor that went away fails the read.
    if (wl_display_read_events(display) < 0) connection_.Lost();
  } else {
    wl_display_cancel_read(display);
    if (ready < 0 && errno != EINTR) connection_.Lost();
  }
  if (wl_display_dispatch_pending(display) < 0) connection_.Lost();
}

void WaylandEventLoop::Flush() {
  wl_display* display = connection_.Display();
  // A full socket takes the rest once the compositor has read some.
  while (wl_display_flush(display) < 0) {
    if (errno != EAGAIN) {
      wl_display_cancel_read(display);
      connection_.Lost();
    }
    pollfd fd{wl_display_get_fd(display), POLLOUT, 0};
    poll(&fd, 1, -1);
  }
}

}  // namespace wayland
