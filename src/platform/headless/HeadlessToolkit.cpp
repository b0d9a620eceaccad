#include "platform/headless/HeadlessToolkit.h"

#include <chrono>

#include "toolkit/kit/CLocale.h"
#include "toolkit/kit/Dispatch.h"
#include "toolkit/kit/DisplaySettle.h"

namespace headless {
namespace {

std::int64_t MsOf(toolkit::Deadline deadline) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(deadline.time_since_epoch()).count();
}

}  // namespace

HeadlessToolkit::HeadlessToolkit(const toolkit::AppInfo& app, ScreenSetup screen)
    : app_(app), driver_(screen), locale_(toolkit::CLocaleInfo()) {}

HeadlessToolkit::~HeadlessToolkit() = default;

std::unique_ptr<toolkit::Form> HeadlessToolkit::CreateForm(const toolkit::FormLayout& layout) {
  toolkit::FormLayout built = layout;
  if (borderStyle_) built.borderStyle = *borderStyle_;
  return std::make_unique<toolkit::DrawnForm>(toolkit::FormServices{driver_, *this, forms_}, built);
}

void HeadlessToolkit::Start(toolkit::Form& startForm) {
  auto& form = static_cast<toolkit::DrawnForm&>(startForm);
  if (form.Load() && !exitStatus_) form.Show();
}

int HeadlessToolkit::Run(toolkit::Form& startForm) {
  // Virtual time runs on from event to event until the program ends, as a real loop would.
  Start(startForm);
  while (!exitStatus_) {
    toolkit::DrawnTimer* timer = NextDueTimer(toolkit::Deadline::max());
    if (timer == nullptr) break;
    Advance(MsOf(timer->Due()) - NowMs());
  }
  return exitStatus_.value_or(0);
}

void HeadlessToolkit::SetScreen(const ScreenSetup& screen) {
  driver_.SetScreen(screen);
  Wake();
}

void HeadlessToolkit::SetCursor(std::int32_t x, std::int32_t y) {
  if (cursor_.x == x && cursor_.y == y) return;
  cursor_ = {x, y};
  if (!cursorReadFails_) driver_.SetPointer(cursor_);
  Wake();
}

void HeadlessToolkit::SetCursorReadFails(bool fails) {
  cursorReadFails_ = fails;
  driver_.SetPointer(fails ? std::nullopt : std::optional<toolkit::POINT>(cursor_));
  Wake();
}

void HeadlessToolkit::Click(toolkit::DrawnForm& form, std::string_view name) {
  const toolkit::PixelRect area = form.ControlNamed(name).Area();
  driver_.QueueClick(form.Handle(), area.x + area.width / 2, area.y + area.height / 2);
  driver_.Dispatch(*this);
  PaintChanges();
}

void HeadlessToolkit::Wake() {
  for (toolkit::DrawnForm* form : forms_.Current()) {
    for (toolkit::DrawnTimer* timer : form->Timers()) timer->Wake(driver_.Now());
  }
}

bool HeadlessToolkit::Deliver(std::string_view object, std::string_view event,
                              const std::function<void()>& handler) {
  if (exitStatus_) return false;
  Trace(std::string(object) + "_" + std::string(event));
  if (!toolkit::Dispatch(app_, object, event, handler)) exitStatus_ = 1;
  if (!exitStatus_ && forms_.Empty()) exitStatus_ = 0;
  return exitStatus_ != 1;
}

void HeadlessToolkit::Trace(std::string_view entry) {
  // A simulated day of ticks would otherwise keep millions of entries nobody reads.
  if (trace_.size() == TraceLength) trace_.pop_front();
  trace_.emplace_back(entry);
}

void HeadlessToolkit::Exposed(toolkit::WindowId window, const toolkit::PixelRect& area) {
  if (toolkit::DrawnForm* form = forms_.Find(window)) form->Exposed(area);
}
void HeadlessToolkit::Moved(toolkit::WindowId window, int x, int y) {
  if (toolkit::DrawnForm* form = forms_.Find(window)) form->Moved(x, y);
}
void HeadlessToolkit::Pressed(toolkit::WindowId window, int x, int y) {
  if (toolkit::DrawnForm* form = forms_.Find(window)) form->Pressed(x, y);
}
void HeadlessToolkit::Dragged(toolkit::WindowId window, int x, int y) {
  if (toolkit::DrawnForm* form = forms_.Find(window)) form->Dragged(x, y);
}
void HeadlessToolkit::Released(toolkit::WindowId window, int x, int y) {
  if (toolkit::DrawnForm* form = forms_.Find(window)) form->Released(x, y);
}

toolkit::DrawnTimer* HeadlessToolkit::NextDueTimer(toolkit::Deadline until) const {
  toolkit::DrawnTimer* next = nullptr;
  for (toolkit::DrawnForm* form : forms_.Current()) {
    if (!form->Loaded()) continue;
    for (toolkit::DrawnTimer* timer : form->Timers()) {
      if (!timer->Running() || timer->Due() > until) continue;
      if (next == nullptr || timer->Due() < next->Due()) next = timer;
    }
  }
  return next;
}

void HeadlessToolkit::Fire(toolkit::DrawnTimer& timer) {
  ++timerEvents_;
  const toolkit::Deadline now = driver_.Now();
  timer.Fire(now);
  // The handler may have stopped or restarted the timer, or ended the program.
  if (rest_ && !exitStatus_) {
    const std::int32_t ticks = timer.TicksToPass(now);
    if (!exitStatus_) timer.Rest(ticks);
  }
  PaintChanges();
}

void HeadlessToolkit::Advance(std::int64_t milliseconds) {
  // A clock set since the last advance was set at this time, which virtual time has not left.
  if (clock_.Sets() != clockSets_) {
    clockSets_ = clock_.Sets();
    Wake();
  }
  const toolkit::Deadline until = driver_.Now() + std::chrono::milliseconds(milliseconds);
  while (!exitStatus_) {
    toolkit::DrawnTimer* timer = NextDueTimer(until);
    // A settled display change goes before a tick due at the same time.
    const toolkit::Deadline settles{std::chrono::milliseconds(displaySettlesMs_)};
    if (pendingScreen_ && settles <= until && (timer == nullptr || settles <= timer->Due())) {
      driver_.Wait(settles, *this);
      ApplyDisplayChange();
      PaintChanges();
      continue;
    }
    if (timer == nullptr) break;
    driver_.Wait(timer->Due(), *this);
    Fire(*timer);
  }
  driver_.Wait(until, *this);
}

void HeadlessToolkit::ChangeDisplay(const ScreenSetup& screen) {
  pendingScreen_ = screen;
  displaySettlesMs_ = NowMs() + toolkit::DisplaySettleMs;
}

void HeadlessToolkit::ApplyDisplayChange() {
  const ScreenSetup before = driver_.Setup();
  driver_.SetScreen(*pendingScreen_);
  pendingScreen_.reset();
  const ScreenSetup& after = driver_.Setup();
  // Changes that came back to where they started change nothing.
  if (after == before) return;
  // A display change ends a rest, as the event that tells a real backend of it does.
  Wake();
  const toolkit::ScreenScale scale{before.twipsPerPixelX, before.twipsPerPixelY};
  const int dx = before.originX - after.originX;
  const int dy = before.originY - after.originY;
  // A handler may unload a form: each is looked up again before it is told.
  for (toolkit::DrawnForm* form : forms_.All()) {
    if (exitStatus_) return;
    if (!forms_.Contains(*form)) continue;
    // The window stayed where it was on the desktop, which is elsewhere on the new screen.
    form->Moved(form->LeftPx() + dx, form->TopPx() + dy);
    form->ScreenChanged(scale);
  }
}

void HeadlessToolkit::PaintChanges() {
  for (toolkit::DrawnForm* form : forms_.Current()) form->PaintChanges();
}

toolkit::BOOL HeadlessToolkit::GetCursorPos(toolkit::POINT* point) {
  return user32_.GetCursorPos(point);
}

toolkit::BOOL HeadlessToolkit::SetWindowPos(toolkit::HWND hwnd, toolkit::HWND insertAfter,
                                            std::int32_t x, std::int32_t y, std::int32_t cx,
                                            std::int32_t cy, std::uint32_t flags) {
  setWindowPosCalls_.push_back({hwnd, insertAfter, x, y, cx, cy, flags, NowMs()});
  return user32_.SetWindowPos(hwnd, insertAfter, x, y, cx, cy, flags);
}

}  // namespace headless
