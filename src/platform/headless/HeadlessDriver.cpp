/*
 * Plays the platform's side of the driver from memory: scripting calls change the recorded state
 * and queue events, which Dispatch hands to the toolkit. Wait leaves virtual time alone while that
 * queue holds anything, so the loop handles what was scripted before its waiting moves time on. A
 * display change or a window taken away comes in two steps: the queued event says that something
 * changed, and ApplyScreenChanges later puts it in force. Placements and presentations are stamped
 * with the same virtual time.
 */
#include "platform/headless/HeadlessDriver.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <utility>

#include "toolkit/kit/Error.h"
#include "toolkit/kit/FormPainter.h"

namespace headless {
namespace {

// Divided by twips per pixel this gives pixels per inch: 1440 / 15 is 96.
constexpr double TwipsPerInch = 1440;

// The size is checked before the push, so a record never outgrows RecordLength: the 4097th entry
// pushes out the first.
template <class Record>
void Keep(std::deque<Record>& records, Record record) {
  // A simulated day would otherwise keep millions of records nobody reads.
  if (records.size() == HeadlessDriver::RecordLength) records.pop_front();
  records.push_back(record);
}

}  // namespace

void HeadlessDriver::SetScreen(const ScreenSetup& screen) {
  // In force at once, so the event queued is a bare arrival without ScreenChanged, and the
  // window's place is not shifted.
  screen_ = screen;
  QueueWake();
}

void HeadlessDriver::ChangeScreen(const ScreenSetup& screen) {
  // A second change before the first is applied replaces it, though each queues its own event.
  changedScreen_ = screen;
  queued_.Push([](toolkit::DriverEvents& events) {
    events.EventArrived();
    events.ScreenChanged();
  });
}

bool HeadlessDriver::ApplyScreenChanges(toolkit::DriverEvents& events) {
  // The flag is cleared before Closed runs, so one taking away is told once. The return value
  // speaks only of the screen.
  if (std::exchange(takenAway_, false)) events.Closed();
  if (!changedScreen_) return false;
  const ScreenSetup before = screen_;
  screen_ = *changedScreen_;
  changedScreen_.reset();
  // Changes that came back to where they started change nothing.
  if (screen_ == before) return false;
  // The window keeps its desktop position, so its place shifts against the origin: when originX
  // goes from 0 to 1024, a window at x 100 is at -924.
  const int dx = before.originX - screen_.originX;
  const int dy = before.originY - screen_.originY;
  if (window_) {
    window_->place.x += dx;
    window_->place.y += dy;
    events.Moved(window_->place.x, window_->place.y);
  }
  return true;
}

void HeadlessDriver::SetPointer(std::int32_t x, std::int32_t y) {
  // Leaving here also keeps pointerMovedAtMs_, so repeating a position does not renew belief in a
  // still pointer.
  if (pointer_.x == x && pointer_.y == y) return;
  pointer_ = {x, y};
  pointerMovedAtMs_ = nowMs_;
  // A pointer that cannot be read moves unheard, as off Xwayland's windows.
  if (pointerReadFails_) return;
  wakesOnMotion_ = false;
  QueueWake();
}

void HeadlessDriver::SetPointerReadFails(bool fails) {
  pointerReadFails_ = fails;
  QueueWake();
}

void HeadlessDriver::SetPointerBelievedFor(std::optional<std::int64_t> milliseconds) {
  pointerBelievedForMs_ = milliseconds;
  // The period starts now, or a pointer long at rest would be doubted at once: 500 set at 2000
  // gives 2500.
  pointerMovedAtMs_ = nowMs_;
}

std::optional<toolkit::POINT> HeadlessDriver::ReadPointer() {
  ++pointerReads_;
  const std::optional<std::int64_t> doubtedAt = PointerDoubtedAtMs();
  // The limit itself already counts as doubted, so a loop that waits until PointerDoubtedFrom
  // finds the read failing on arrival.
  if (pointerReadFails_ || (doubtedAt && nowMs_ >= *doubtedAt)) return std::nullopt;
  return pointer_;
}

std::optional<toolkit::Deadline> HeadlessDriver::PointerDoubtedFrom() const {
  const std::optional<std::int64_t> doubtedAt = PointerDoubtedAtMs();
  // Once doubted, reading fails: nothing is left to doubt.
  if (!doubtedAt || nowMs_ >= *doubtedAt) return std::nullopt;
  return toolkit::Deadline(std::chrono::milliseconds(*doubtedAt));
}

std::optional<std::int64_t> HeadlessDriver::PointerDoubtedAtMs() const {
  if (!pointerBelievedForMs_) return std::nullopt;
  return pointerMovedAtMs_ + *pointerBelievedForMs_;
}

void HeadlessDriver::SetServesAccessible(bool serves) {
  servesAccessible_ = serves;
  QueueWake();
}

void HeadlessDriver::QueueWake() {
  queued_.Push([](toolkit::DriverEvents& events) { events.EventArrived(); });
}

void HeadlessDriver::QueueClick(int x, int y) {
  queued_.Push([=](toolkit::DriverEvents& events) {
    events.EventArrived();
    events.Pressed(x, y);
  });
  queued_.Push([=](toolkit::DriverEvents& events) {
    events.EventArrived();
    events.Released(x, y);
  });
}

void HeadlessDriver::QueueInvoke(std::size_t id) {
  queued_.Push([=](toolkit::DriverEvents& events) {
    events.EventArrived();
    events.Invoked(id);
  });
}

void HeadlessDriver::TakeAway() {
  // Throws when there is no window, before the flag is set or an event queued.
  Made().visible = false;
  takenAway_ = true;
  queued_.Push([](toolkit::DriverEvents& events) {
    events.EventArrived();
    events.ScreenChanged();
  });
}

toolkit::ScreenMetrics HeadlessDriver::Screen() const {
  ++screenReads_;
  // The scripted twips per pixel come back exactly from these: 1440 / (1440 / t) is t.
  return {screen_.widthPixels, screen_.heightPixels, TwipsPerInch / screen_.twipsPerPixelX,
          TwipsPerInch / screen_.twipsPerPixelY, screen_.scalePer120};
}

void HeadlessDriver::NewWindow(const toolkit::WindowSpec& wanted) {
  // Replaces any window still there: the new one starts hidden, never raised and with an empty
  // image.
  window_ = Window{.place = wanted.place};
  Keep(placements_, {wanted.place, nowMs_});
}

HeadlessDriver::Window& HeadlessDriver::Made() {
  return const_cast<Window&>(std::as_const(*this).Made());
}

const HeadlessDriver::Window& HeadlessDriver::Made() const {
  // A test that looks at a window the toolkit never made fails here rather than reading garbage.
  if (!window_) throw toolkit::ToolkitError(toolkit::ErrorKind::ToolkitFailure, "no window");
  return *window_;
}

void HeadlessDriver::Place(const toolkit::PixelRect& place) {
  Made().place = place;
  Keep(placements_, {place, nowMs_});
}

void HeadlessDriver::Present(const toolkit::FormImage& image, const toolkit::PixelRect& area) {
  toolkit::FormImage& onScreen = Made().onScreen;
  // Resized only when the size differs, because only `area` is copied and the other pixels must
  // stay from earlier presentations.
  if (onScreen.Width() != image.Width() || onScreen.Height() != image.Height()) {
    onScreen.Resize(image.Width(), image.Height());
  }
  onScreen.CopyFrom(image, area);
  // SeenArea is taken after the resize, since it is cut to the bounds of the image on screen.
  Keep(presentations_, {area, nowMs_, SeenArea()});
}

toolkit::PixelRect HeadlessDriver::SeenArea() const {
  const Window& window = Made();
  // Rows above the screen's top: at y -30 and height 100, 30 are hidden and 70 seen. The clamp
  // leaves no rows for a window wholly above.
  const int above = std::clamp(-window.place.y, 0, window.place.height);
  const toolkit::PixelRect seen = toolkit::ToImagePixels(
      {0, above, window.place.width, window.place.height - above}, screen_.scalePer120);
  return Intersect(seen, window.onScreen.Bounds());
}

toolkit::Deadline HeadlessDriver::Now() const {
  return toolkit::Deadline(std::chrono::milliseconds(nowMs_));
}

void HeadlessDriver::Dispatch(toolkit::DriverEvents& events) {
  queued_.Deliver(events);
}

void HeadlessDriver::Wait(std::optional<toolkit::Deadline> until, toolkit::DriverEvents&) {
  // Something scripted is in hand: the loop dispatches it before time moves.
  if (!queued_.Empty()) return;
  if (!until) {
    throw toolkit::ToolkitError(toolkit::ErrorKind::ToolkitFailure,
                                "waiting for nothing: no timer runs and nothing is scripted");
  }
  MoveTimeTo(*until);
}

void HeadlessDriver::MoveTimeTo(toolkit::Deadline until) {
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(until.time_since_epoch());
  // Time never runs back: at 500, a deadline of 300 leaves it at 500.
  nowMs_ = std::max(nowMs_, static_cast<std::int64_t>(ms.count()));
}

}  // namespace headless
