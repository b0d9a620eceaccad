#include "platform/wayland/WaylandEventLoop.h"

#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <chrono>

#include "platform/wayland/WaylandForm.h"
#include "toolkit/kit/Error.h"

namespace wayland {

WaylandEventLoop::WaylandEventLoop(WaylandConnection& connection, WaylandScreen& screen,
                                   FormRegistry& forms, toolkit::HandlerDelivery& delivery,
                                   LoopNotices& notices)
    : connection_(connection),
      screen_(screen),
      forms_(forms),
      delivery_(delivery),
      notices_(notices),
      timers_(forms, delivery) {
  notices_.Listen([this] { timers_.Wake(toolkit::MonotonicClock::now()); },
                  [this] { NoticeScreenChange(); });
  connection_.OnOutputsChanged([this] { NoticeScreenChange(); });
}

WaylandEventLoop::~WaylandEventLoop() {
  connection_.OnOutputsChanged(nullptr);
  notices_.Listen(nullptr, nullptr);
}

int WaylandEventLoop::Run() {
  while (!Finished()) {
    ApplySettledScreenChange();
    if (Finished()) break;
    const toolkit::Deadline now = toolkit::MonotonicClock::now();
    timers_.FireDue(now, [this, now](toolkit::DrawnTimer& timer) { OfferRest(timer, now); });
    if (Finished()) break;
    FlushForms();
    if (Finished()) break;
    WaitAndDispatch();
  }
  return delivery_.Failed() ? 1 : 0;
}

void WaylandEventLoop::NoticeScreenChange() {
  // Like every event, a change ends a rest.
  timers_.Wake(toolkit::MonotonicClock::now());
  screenSettles_.Notice(toolkit::MonotonicClock::now());
}

void WaylandEventLoop::ApplySettledScreenChange() {
  if (!screenSettles_.Settled(toolkit::MonotonicClock::now())) return;
  const std::optional<ChosenOutput> chosen = ReadScreen();
  // Reading it dispatched what came meanwhile, whose handlers may have ended the program.
  if (!chosen || Finished()) return;
  const toolkit::ScreenScale before{screen_.TwipsPerPixelX(), screen_.TwipsPerPixelY()};
  const bool changed = screen_.Apply(*chosen);
  for (WaylandForm* form : forms_.All()) {
    // An earlier form's handler may have ended the program or unloaded this form.
    if (Finished() || !forms_.Contains(*form)) return;
    try {
      // Fitted first, so a surface made again shows the new figures in its first frame.
      if (changed) form->ScreenChanged(before);
      if (!Finished() && forms_.Contains(*form)) form->FollowScreen();
    } catch (const toolkit::ToolkitError& error) {
      delivery_.ToolkitFailed(error);
    }
  }
}

std::optional<ChosenOutput> WaylandEventLoop::ReadScreen() const {
  wl_output* own = connection_.Find(screen_.Output()) != nullptr ? screen_.Output() : nullptr;
  try {
    return ProbeOutput(connection_, own);
  } catch (const toolkit::ToolkitError&) {
    // Its output refuses the strip now (it is going away): the compositor may offer another.
  }
  if (own == nullptr) return std::nullopt;
  try {
    return ProbeOutput(connection_, nullptr);
  } catch (const toolkit::ToolkitError&) {
    // No output takes it: the strip waits without a surface for the next change.
    return std::nullopt;
  }
}

void WaylandEventLoop::OfferRest(toolkit::DrawnTimer& timer, toolkit::Deadline now) {
  // A client knows the pointer only from its own surfaces' events, and each of them ends the
  // rest: until one comes, the pointer is where the tick found it. So no other source is
  // needed to rest.
  const std::int32_t ticks = timer.TicksToPass(now);
  if (ticks > 0 && !Finished()) timer.Rest(ticks);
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

void WaylandEventLoop::WaitAndDispatch() {
  wl_display* display = connection_.Display();
  // Events already queued (read during a round trip, say) are handled before any sleep.
  while (wl_display_prepare_read(display) != 0) {
    if (wl_display_dispatch_pending(display) < 0) connection_.Lost();
    if (Finished()) return;
  }
  Flush();
  const std::optional<toolkit::Deadline> deadline = screenSettles_.Earliest(timers_.NextDeadline());
  const int timeout =
      deadline ? posix::MillisecondsUntil(*deadline, toolkit::MonotonicClock::now()) : -1;
  pollfd sources[] = {{wl_display_get_fd(display), POLLIN, 0}, {clockSet_.Fd(), POLLIN, 0}};
  // Sleeps until the next tick that runs: every 30 ms, or at rest the tick in which the clock's
  // second changes or the topmost countdown ends, or an output change settling. Sooner, an
  // event for the strip ends it (the pointer entering, leaving, moving over or clicking it, a
  // configure or close of its surface, an output's change), or the clock being set; the rest
  // then resumes on the next tick of the grid. Other events (a buffer released) are only read.
  const int ready = poll(sources, 2, timeout);
  if (ready > 0 && sources[0].revents != 0) {
    // Readable or hung up: a compositor that went away fails the read.
    if (wl_display_read_events(display) < 0) connection_.Lost();
  } else {
    wl_display_cancel_read(display);
    if (ready < 0 && errno != EINTR) connection_.Lost();
  }
  if (ready > 0 && sources[1].revents != 0) {
    clockSet_.Rearm();
    timers_.Wake(toolkit::MonotonicClock::now());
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
