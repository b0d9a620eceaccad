#include "toolkit/kit/EventLoop.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <utility>

#include "toolkit/kit/Error.h"
#include "toolkit/kit/ScreenSnapshot.h"

namespace toolkit {

namespace {

bool SameRead(const std::optional<POINT>& a, const std::optional<POINT>& b) {
  if (!a || !b) return !a && !b;
  return a->x == b->x && a->y == b->y;
}

}  // namespace

int EventLoop::Run() {
  while (!Finished()) {
    Work();
    if (!Finished()) Sleep(std::nullopt);
  }
  return *ExitStatus();
}

void EventLoop::RunUntil(Deadline until) {
  while (!Finished()) {
    Work();
    if (Finished() || driver_.Now() >= until) return;
    Sleep(until);
  }
}

void EventLoop::Work() {
  snapshot_.Forget();
  Guarded([this] { driver_.Dispatch(*this); });
  if (Finished()) return;
  ApplySettledScreenChange();
  if (Finished()) return;
  const Deadline now = driver_.Now();
  timers_.FireDue(now, [this, now](DrawnTimer& timer) { OfferRest(timer, now); });
  if (!Finished()) PaintChanges();
}

void EventLoop::Guarded(const std::function<void()>& work) {
  try {
    work();
  } catch (const ToolkitError& error) {
    delivery_.ToolkitFailed(error);
  }
}

void EventLoop::ToForm(const std::function<void(DrawnForm&)>& work) {
  if (!Finished()) Guarded([&] { work(*slot_.Form()); });
}

void EventLoop::EventArrived() {
  // Every event may change what the next tick does; the passed-over ticks come first.
  timers_.Wake(driver_.Now());
}
void EventLoop::Exposed(const PixelRect& area) {
  ToForm([&](DrawnForm& form) { form.Exposed(area); });
}
void EventLoop::Moved(int x, int y) {
  ToForm([&](DrawnForm& form) { form.Moved(x, y); });
}
void EventLoop::Pressed(int x, int y) {
  ToForm([&](DrawnForm& form) { form.Pressed(x, y); });
}
void EventLoop::Dragged(int x, int y) {
  ToForm([&](DrawnForm& form) { form.Dragged(x, y); });
}
void EventLoop::Released(int x, int y) {
  ToForm([&](DrawnForm& form) { form.Released(x, y); });
}
void EventLoop::Invoked(std::size_t item) {
  ToForm([&](DrawnForm& form) { form.Invoke(item); });
}

void EventLoop::ApplySettledScreenChange() {
  if (!screenSettles_.Settled(driver_.Now())) return;
  const ScreenMetrics before = snapshot_.Metrics();
  const bool changed = driver_.ApplyScreenChanges(*this);
  // Whatever it says, what the driver holds in force from now on is what the pass reads.
  snapshot_.Forget();
  if (changed) {
    // The form fits itself again: the ticks a rest left out come first.
    timers_.Wake(driver_.Now());
    const ScreenScale scale = TwipsOf(before);
    if (!Finished()) Guarded([&] { slot_.Form()->ScreenChanged(scale); });
  }
  // Fitted first, so a window made again shows the new figures in its first frame.
  if (std::exchange(takenAway_, false)) ToForm([](DrawnForm& form) { form.ShowAgain(); });
}

void EventLoop::OfferRest(DrawnTimer& timer, Deadline now) {
  const std::optional<POINT> pointer = pointer_.Last();
  const bool still = SameRead(pointer, tickPointer_);
  tickPointer_ = pointer;
  // Without a wake on motion a still strip cannot learn that the pointer moves elsewhere.
  if (!driver_.CanWakeOnMotion()) return;
  std::int32_t ticks = timer.TicksToPass(now);
  // On Xwayland a still pointer stops being believed after a while: the tick that finds that
  // out must run, so the rest ends before it.
  if (const std::optional<Deadline> doubted = driver_.PointerDoubtedFrom()) {
    ticks = std::min(ticks, timer.TicksBefore(*doubted));
  }
  if (ticks == 0 || Finished()) return;
  if (!driver_.WakesOnMotion()) {
    // Rest starts only once two ticks found the pointer in one place; the read after asking
    // for motion catches a move between the tick's read and the request, which wakes nothing.
    if (!still) return;
    driver_.WakeOnMotion(true);
    if (!SameRead(pointer_.Read(), pointer)) {
      driver_.WakeOnMotion(false);
      return;
    }
  }
  timer.Rest(ticks);
}

void EventLoop::PaintChanges() {
  Guarded([this] { slot_.Form()->PaintChanges(); });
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

void EventLoop::Sleep(std::optional<Deadline> limit) {
  std::optional<Deadline> deadline = NextDeadline();
  if (limit && (!deadline || *deadline > *limit)) deadline = limit;
  if (!startupReleased_) ReleaseStartupMemory();
  // Sleeps until the next tick that runs: every 30 ms, or at rest the tick in which the clock's
  // second changes or the topmost countdown ends, or a display change settling. Sooner, an event
  // of the driver's ends it (on X11: the strip's window entered, left, crossed, clicked,
  // exposed, moved or mapped, a property, a screen change, raw motion of the pointer anywhere)
  // or the clock being set; the rest then resumes on the next tick of the grid.
  Guarded([&] { driver_.Wait(deadline, *this); });
}

}  // namespace toolkit
