#include "platform/x11/EventLoop.h"

#include <poll.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <cerrno>
#include <chrono>

#include "platform/x11/PollResult.h"
#include "platform/x11/X11Form.h"
#include "toolkit/kit/DrawnTimer.h"
#include "toolkit/kit/Error.h"

namespace x11 {

namespace {

bool SameRead(const std::optional<toolkit::POINT>& a, const std::optional<toolkit::POINT>& b) {
  if (!a || !b) return !a && !b;
  return a->x == b->x && a->y == b->y;
}

}  // namespace

int EventLoop::Run() {
  Display* display = connection_.Dpy();
  while (!Finished()) {
    HandleQueuedEvents();
    if (Finished()) break;
    ApplySettledScreenChange();
    if (Finished()) break;
    const toolkit::Deadline now = toolkit::MonotonicClock::now();
    timers_.FireDue(now, [this, now](toolkit::DrawnTimer& timer) { OfferRest(timer, now); });
    if (!Finished()) PaintChanges();
    // A handler's round trip (reading the pointer, say) may have queued events: they go first.
    if (Finished() || XEventsQueued(display, QueuedAlready) > 0) continue;
    // Flushes, and takes in what arrived meanwhile: the connection may have read events while
    // it wrote, and those would never wake poll().
    if (XPending(display) > 0) continue;
    if (!startupReleased_) ReleaseStartupMemory();
    WaitForEvents();
  }
  return delivery_.Failed() ? 1 : 0;
}

void EventLoop::HandleQueuedEvents() {
  Display* display = connection_.Dpy();
  while (!Finished() && XEventsQueued(display, QueuedAlready) > 0) {
    XEvent event;
    XNextEvent(display, &event);
    HandleEvent(event);
  }
}

void EventLoop::HandleEvent(XEvent& event) {
  // Every event may change what the next tick does; the passed-over ticks come first.
  timers_.Wake();
  // The pointer moves: ticks every 30 ms read it, and a fast mouse's raw events would only
  // add wake-ups until it stops again.
  if (rawMotion_.Is(event)) {
    rawMotion_.Deselect();
    return;
  }
  try {
    if (screen_.HandleEvent(event)) {
      screenSettles_.Notice();
      return;
    }
    // Events of a window already destroyed find no form and are dropped.
    if (X11Form* form = forms_.Find(event.xany.window)) form->HandleEvent(event);
  } catch (const toolkit::ToolkitError& error) {
    delivery_.ToolkitFailed(error);
  }
}

void EventLoop::ApplySettledScreenChange() {
  if (!screenSettles_.Settled(toolkit::MonotonicClock::now())) return;
  const std::optional<toolkit::ScreenScale> before = screen_.ApplyChanges();
  if (!before) return;
  for (X11Form* form : forms_.All()) {
    // An earlier form's handler may have ended the program or unloaded this form.
    if (Finished() || !forms_.Contains(*form)) return;
    try {
      form->ScreenChanged(*before);
    } catch (const toolkit::ToolkitError& error) {
      delivery_.ToolkitFailed(error);
    }
  }
}

void EventLoop::OfferRest(toolkit::DrawnTimer& timer, toolkit::Deadline now) {
  const std::optional<toolkit::POINT> cursor = windowManager_.LastCursor();
  const bool still = SameRead(cursor, tickCursor_);
  tickCursor_ = cursor;
  // Without raw motion a still strip cannot learn that the pointer moves elsewhere.
  if (!rawMotion_.Available()) return;
  std::int32_t ticks = timer.TicksToPass(now);
  // On Xwayland a still pointer stops being believed after a while: the tick that finds that
  // out must run, so the rest ends before it.
  if (const std::optional<toolkit::Deadline> doubted = windowManager_.CursorDoubtedFrom()) {
    ticks = std::min(ticks, timer.TicksBefore(*doubted));
  }
  if (ticks == 0 || Finished()) return;
  if (!rawMotion_.Selected()) {
    // Rest starts only once two ticks found the pointer in one place; the read after selecting
    // catches a motion between the tick's read and the selection, which sent no raw event.
    if (!still) return;
    rawMotion_.Select();
    toolkit::POINT again{0, 0};
    windowManager_.GetCursorPos(&again);
    if (!SameRead(windowManager_.LastCursor(), cursor)) {
      rawMotion_.Deselect();
      return;
    }
  }
  timer.Rest(ticks);
}

void EventLoop::PaintChanges() {
  for (X11Form* form : forms_.Current()) {
    try {
      form->PaintChanges();
    } catch (const toolkit::ToolkitError& error) {
      delivery_.ToolkitFailed(error);
      return;
    }
  }
}

void EventLoop::ReleaseStartupMemory() {
  startupReleased_ = true;
#if defined(__GLIBC__)
  // Start-up frees more than it keeps (the font configuration's parse, the locale's tables):
  // the strip runs all session, so those pages go back to the system before its first sleep
  // instead of staying resident in the heap.
  malloc_trim(0);
#endif
}

void EventLoop::WaitForEvents() {
  const std::optional<toolkit::Deadline> deadline = screenSettles_.Earliest(timers_.NextDeadline());
  const int timeout =
      deadline ? toolkit::MillisecondsUntil(*deadline, toolkit::MonotonicClock::now()) : -1;
  pollfd sources[] = {{ConnectionNumber(connection_.Dpy()), POLLIN, 0},
                      {clockSet_.Fd(), POLLIN, 0}};
  // Sleeps until the next tick that runs: every 30 ms, or at rest the tick in which the clock's
  // second changes or the topmost countdown ends, or a display change settling. Sooner, an event
  // ends it (the strip's window entered, left, crossed, clicked, exposed, moved or mapped, a
  // property, a screen change, raw motion of the pointer anywhere) or the clock being set; the
  // rest then resumes on the next tick of the grid.
  const int ready = poll(sources, 2, timeout);
  if (const std::optional<std::string> failure = PollFailure(ready, errno)) {
    delivery_.ToolkitFailed(toolkit::ToolkitError(toolkit::ErrorKind::ToolkitFailure, *failure));
    return;
  }
  if (ready > 0 && sources[1].revents != 0) {
    clockSet_.Rearm();
    timers_.Wake();
  }
  // Readable or hung up: reading queues what arrived, and a lost server ends the program in
  // the connection's handler.
  if (ready > 0 && sources[0].revents != 0) XEventsQueued(connection_.Dpy(), QueuedAfterReading);
}

}  // namespace x11
