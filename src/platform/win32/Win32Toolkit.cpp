#include "platform/win32/Win32Toolkit.h"

#include <utility>

#include "platform/win32/UserLocale.h"

namespace win32 {

Win32Toolkit::Win32Toolkit(const toolkit::AppInfo& app, ScreenMeasure measure)
    : app_(app), driver_(std::move(measure)), delivery_(app_), locale_(LoadUserLocale()) {}

std::unique_ptr<toolkit::Form> Win32Toolkit::CreateForm(const toolkit::FormLayout& layout) {
  return std::make_unique<toolkit::DrawnForm>(toolkit::FormServices{driver_, delivery_, slot_},
                                              layout);
}

bool Win32Toolkit::Start(toolkit::Form& startForm) {
  auto& form = static_cast<toolkit::DrawnForm&>(startForm);
  if (!form.Load()) return false;
  form.Show();
  return true;
}

int Win32Toolkit::Run(toolkit::Form& startForm) {
  return Start(startForm) ? loop_.Run() : 1;
}

}  // namespace win32
