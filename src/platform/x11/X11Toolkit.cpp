/*
 * Builds forms on the one driver, slot and delivery it holds, then loads and shows the start form
 * before entering the event loop.
 */
#include "platform/x11/X11Toolkit.h"

#include "platform/posix/UserLocale.h"
#include "toolkit/kit/EventLoop.h"

namespace x11 {

X11Toolkit::X11Toolkit(const toolkit::AppInfo& app)
    : app_(app), driver_(app_), delivery_(app_), locale_(posix::LoadLocaleInfo()) {}

std::unique_ptr<toolkit::Form> X11Toolkit::CreateForm(const toolkit::FormLayout& layout) {
  return std::make_unique<toolkit::DrawnForm>(toolkit::FormServices{driver_, delivery_, slot_},
                                              layout);
}

int X11Toolkit::Run(toolkit::Form& startForm) {
  // The cast is unchecked: the start form must be a DrawnForm, as CreateForm makes.
  auto& form = static_cast<toolkit::DrawnForm&>(startForm);
  if (!form.Load()) return 1;
  form.Show();
  return toolkit::EventLoop(driver_, slot_, delivery_).Run();
}

}  // namespace x11
