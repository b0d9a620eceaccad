#include "platform/posix/PosixToolkit.h"

#include "platform/posix/UserLocale.h"
#include "toolkit/kit/EventLoop.h"

namespace posix {

PosixToolkit::PosixToolkit(const toolkit::AppInfo& app, const Connect& connect)
    : app_(app), driver_(connect(app_)), delivery_(app_), locale_(LoadLocaleInfo()) {}

std::unique_ptr<toolkit::Form> PosixToolkit::CreateForm(const toolkit::FormLayout& layout) {
  return std::make_unique<toolkit::DrawnForm>(toolkit::FormServices{*driver_, delivery_, slot_},
                                              layout);
}

int PosixToolkit::Run(toolkit::Form& startForm) {
  auto& form = static_cast<toolkit::DrawnForm&>(startForm);
  if (!form.Load()) return 1;
  form.Show();
  return toolkit::EventLoop(*driver_, slot_, delivery_).Run();
}

}  // namespace posix
