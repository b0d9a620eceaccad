#include "platform/win32/Win32Toolkit.h"

#include "platform/win32/UserLocale.h"
#include "toolkit/kit/EventLoop.h"

namespace win32 {

Win32Toolkit::Win32Toolkit(const toolkit::AppInfo& app)
    : app_(app), delivery_(app_), locale_(LoadUserLocale()) {}

std::unique_ptr<toolkit::Form> Win32Toolkit::CreateForm(const toolkit::FormLayout& layout) {
  return std::make_unique<toolkit::DrawnForm>(toolkit::FormServices{driver_, delivery_, forms_},
                                              layout);
}

int Win32Toolkit::Run(toolkit::Form& startForm) {
  auto& form = static_cast<toolkit::DrawnForm&>(startForm);
  if (!form.Load()) return 1;
  form.Show();
  return toolkit::EventLoop(driver_, forms_, delivery_).Run();
}

}  // namespace win32
