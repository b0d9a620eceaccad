#include "platform/headless/HeadlessToolkit.h"

#include <chrono>

#include "toolkit/kit/CLocale.h"

namespace headless {

HeadlessToolkit::HeadlessToolkit(const toolkit::AppInfo& app, ScreenSetup screen)
    : app_(app), driver_(screen), locale_(toolkit::CLocaleInfo()) {}

HeadlessToolkit::~HeadlessToolkit() = default;

std::unique_ptr<toolkit::Form> HeadlessToolkit::CreateForm(const toolkit::FormLayout& layout) {
  toolkit::FormLayout built = layout;
  if (borderStyle_) built.borderStyle = *borderStyle_;
  formMade_ = true;
  return std::make_unique<toolkit::DrawnForm>(
      toolkit::FormServices{driver_, snapshot_, delivery_, slot_}, built);
}

void HeadlessToolkit::Start(toolkit::Form& startForm) {
  // The unchecked cast requires a form made by CreateForm, which builds a DrawnForm.
  auto& form = static_cast<toolkit::DrawnForm&>(startForm);
  // The Load handler may itself end the program, so the status is asked again before showing.
  if (form.Load() && !ExitStatus()) form.Show();
}

int HeadlessToolkit::Run(toolkit::Form& startForm) {
  // Virtual time runs on from deadline to deadline until the program ends, as a real loop's
  // would; with nothing left to wait for, nothing would ever happen again.
  Start(startForm);
  while (!ExitStatus()) {
    const std::optional<toolkit::Deadline> next = loop_.NextDeadline();
    if (!next) break;
    loop_.RunUntil(*next);
  }
  // Without a status the loop ran out of deadlines while a form was still there, which counts as
  // 0.
  return ExitStatus().value_or(0);
}

std::optional<int> HeadlessToolkit::ExitStatus() const {
  // Tested first, so a handler's error gives 1 even when no form is left.
  if (delivery_.Failed()) return 1;
  if (formMade_ && slot_.Empty()) return 0;
  return std::nullopt;
}

void HeadlessToolkit::Advance(std::int64_t milliseconds) {
  // A clock set since the last advance was set at this time, which virtual time has not left.
  if (clock_.Sets() != clockSets_) {
    // Noting the count makes several sets between two advances cause a single wake.
    clockSets_ = clock_.Sets();
    driver_.QueueWake();
  }
  const toolkit::Deadline until = driver_.Now() + std::chrono::milliseconds(milliseconds);
  loop_.RunUntil(until);
  // Makes up any time the loop left over: Advance(1000) from 500 ends at 1500 even if the loop
  // returned earlier.
  driver_.MoveTimeTo(until);
}

void HeadlessToolkit::SetScreen(const ScreenSetup& screen) {
  driver_.SetScreen(screen);
  // Under the program means at once, not from the next pass.
  snapshot_.Forget();
}

void HeadlessToolkit::ChangeDisplay(const ScreenSetup& screen) {
  driver_.ChangeScreen(screen);
}

void HeadlessToolkit::SetCursor(std::int32_t x, std::int32_t y) {
  // Setting the same position again is no event and so wakes nothing.
  if (cursor_.x == x && cursor_.y == y) return;
  cursor_ = {x, y};
  // While reads fail the position is only remembered; SetCursorReadFails(false) hands it to the
  // driver.
  if (!cursorReadFails_) driver_.SetPointer(cursor_);
}

void HeadlessToolkit::SetCursorReadFails(bool fails) {
  cursorReadFails_ = fails;
  driver_.SetPointer(fails ? std::nullopt : std::optional<toolkit::POINT>(cursor_));
}

void HeadlessToolkit::Click(toolkit::DrawnForm& form, std::string_view name) {
  const toolkit::PixelRect area = form.ControlNamed(name).Area();
  // Integer halves: a control at x 10 that is 25 wide is clicked at 10 + 12 = 22.
  driver_.QueueClick(form.Handle(), area.x + area.width / 2, area.y + area.height / 2);
  // With the present time as the deadline, the click is run without moving virtual time on.
  loop_.RunUntil(driver_.Now());
}

void HeadlessToolkit::Invoke(toolkit::DrawnForm& form, std::size_t item) {
  driver_.QueueInvoke(form.Handle(), item);
  loop_.RunUntil(driver_.Now());
}

bool HeadlessToolkit::TracingDelivery::Deliver(std::string_view object, std::string_view event,
                                               const std::function<void()>& handler) {
  if (Failed()) return false;
  // Traced before the handler runs, so whatever the handler causes to be traced comes after its
  // own entry.
  Trace(std::string(object) + "_" + std::string(event));
  return HandlerDelivery::Deliver(object, event, handler);
}

void HeadlessToolkit::TracingDelivery::Trace(std::string_view entry) {
  // A simulated day of ticks would otherwise keep millions of entries nobody reads.
  if (trace.size() == TraceLength) trace.pop_front();
  trace.emplace_back(entry);
}

toolkit::BOOL HeadlessToolkit::GetCursorPos(toolkit::POINT* point) {
  return user32_.GetCursorPos(point);
}

toolkit::BOOL HeadlessToolkit::SetWindowPos(toolkit::HWND hwnd, toolkit::HWND insertAfter,
                                            std::int32_t x, std::int32_t y, std::int32_t cx,
                                            std::int32_t cy, std::uint32_t flags) {
  // Recorded before the call is passed on, so the record does not depend on its result.
  setWindowPosCalls_.push_back({hwnd, insertAfter, x, y, cx, cy, flags, NowMs()});
  return user32_.SetWindowPos(hwnd, insertAfter, x, y, cx, cy, flags);
}

}  // namespace headless
