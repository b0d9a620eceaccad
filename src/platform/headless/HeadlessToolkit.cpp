#include "platform/headless/HeadlessToolkit.h"

#include <algorithm>

#include "platform/headless/HeadlessForm.h"
#include "toolkit/kit/CLocale.h"
#include "toolkit/kit/Dispatch.h"

namespace headless {

HeadlessToolkit::HeadlessToolkit(const toolkit::AppInfo& app, ScreenSetup screen)
    : app_(app), screen_(screen), locale_(toolkit::CLocaleInfo()) {}

HeadlessToolkit::~HeadlessToolkit() = default;

std::unique_ptr<toolkit::Form> HeadlessToolkit::CreateForm(const toolkit::FormLayout& layout) {
  return std::make_unique<HeadlessForm>(*this, layout, nextHandle_++);
}

void HeadlessToolkit::FormCreated(HeadlessForm& form) {
  forms_.push_back(&form);
}

void HeadlessToolkit::FormDestroyed(HeadlessForm& form) {
  std::erase(forms_, &form);
}

void HeadlessToolkit::FormUnloaded(HeadlessForm&) {
  const bool anyLoaded =
      std::any_of(forms_.begin(), forms_.end(), [](const HeadlessForm* f) { return f->Loaded(); });
  if (!anyLoaded && !exitStatus_) exitStatus_ = 0;
}

void HeadlessToolkit::Start(toolkit::Form& startForm) {
  auto& form = static_cast<HeadlessForm&>(startForm);
  form.Load();
  if (!exitStatus_) form.Show();
}

int HeadlessToolkit::Run(toolkit::Form& startForm) {
  // Virtual time runs on from event to event until the program ends, as a real loop would.
  Start(startForm);
  while (!exitStatus_) {
    HeadlessTimer* timer = NextDueTimer(INT64_MAX);
    if (timer == nullptr) break;
    Advance(timer->DueMs() - nowMs_);
  }
  return exitStatus_.value_or(0);
}

void HeadlessToolkit::Deliver(const std::string& object, const std::string& event,
                              const std::function<void()>& handler) {
  if (exitStatus_) return;
  Record(object + "_" + event);
  if (!toolkit::Dispatch(app_, object, event, handler)) exitStatus_ = 1;
}

void HeadlessToolkit::Record(std::string entry) {
  // A simulated day of ticks would otherwise keep millions of entries nobody reads.
  if (trace_.size() == TraceLength) trace_.pop_front();
  trace_.push_back(std::move(entry));
}

HeadlessTimer* HeadlessToolkit::NextDueTimer(std::int64_t until) const {
  HeadlessTimer* next = nullptr;
  for (HeadlessForm* form : forms_) {
    if (!form->Loaded()) continue;
    for (HeadlessTimer* timer : form->Timers()) {
      if (!timer->Running() || timer->DueMs() > until) continue;
      if (next == nullptr || timer->DueMs() < next->DueMs()) next = timer;
    }
  }
  return next;
}

void HeadlessToolkit::Advance(std::int64_t milliseconds) {
  const std::int64_t until = nowMs_ + milliseconds;
  while (!exitStatus_) {
    HeadlessTimer* timer = NextDueTimer(until);
    if (timer == nullptr) break;
    nowMs_ = timer->DueMs();
    timer->Fire();
  }
  nowMs_ = std::max(nowMs_, until);
}

toolkit::BOOL HeadlessToolkit::GetCursorPos(toolkit::POINT* point) {
  if (cursorReadFails_) return 0;
  *point = cursor_;
  return 1;
}

toolkit::BOOL HeadlessToolkit::SetWindowPos(toolkit::HWND hwnd, toolkit::HWND insertAfter,
                                            std::int32_t x, std::int32_t y, std::int32_t cx,
                                            std::int32_t cy, std::uint32_t flags) {
  setWindowPosCalls_.push_back({hwnd, insertAfter, x, y, cx, cy, flags, nowMs_});
  const auto found = std::find_if(forms_.begin(), forms_.end(),
                                  [hwnd](const HeadlessForm* f) { return f->Handle() == hwnd; });
  if (found == forms_.end() || !(*found)->Loaded()) return 0;
  HeadlessForm& form = **found;
  const toolkit::Screen& screen = *this;
  if ((flags & toolkit::SWP_NOMOVE) == 0) {
    form.SetLeft(static_cast<float>(x) * screen.TwipsPerPixelX());
    form.SetTop(static_cast<float>(y) * screen.TwipsPerPixelY());
  }
  if ((flags & toolkit::SWP_NOSIZE) == 0) {
    form.SetWidth(static_cast<float>(cx) * screen.TwipsPerPixelX());
    form.SetHeight(static_cast<float>(cy) * screen.TwipsPerPixelY());
  }
  if (insertAfter == toolkit::HWND_TOPMOST) form.SetTopMostFlag(true);
  if (insertAfter == toolkit::HWND_NOTOPMOST) form.SetTopMostFlag(false);
  if ((flags & toolkit::SWP_SHOWWINDOW) != 0) form.Show();
  return 1;
}

}  // namespace headless
