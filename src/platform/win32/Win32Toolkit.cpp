#include "platform/win32/Win32Toolkit.h"

#include "platform/win32/UserLocale.h"
#include "platform/win32/Win32Form.h"
#include "platform/win32/Windows.h"
#include "toolkit/kit/Dispatch.h"

namespace win32 {

Win32Toolkit::Win32Toolkit(const toolkit::AppInfo& app) : app_(app), locale_(LoadUserLocale()) {}

std::unique_ptr<toolkit::Form> Win32Toolkit::CreateForm(const toolkit::FormLayout& layout) {
  return std::make_unique<Win32Form>(*this, layout);
}

int Win32Toolkit::Run(toolkit::Form& startForm) {
  auto& form = static_cast<Win32Form&>(startForm);
  form.Load();
  if (failed_) return 1;
  form.Show();
  MSG message{};
  BOOL got;
  while ((got = GetMessageW(&message, nullptr, 0, 0)) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  if (got < 0 || failed_) return 1;
  return static_cast<int>(message.wParam);
}

void Win32Toolkit::Deliver(const std::string& object, const char* event,
                           const std::function<void()>& handler) {
  if (failed_) return;
  if (!toolkit::Dispatch(app_, object, event, handler)) {
    failed_ = true;
    PostQuitMessage(1);
  }
}

void Win32Toolkit::FormDestroyed() {
  --forms_;
  if (forms_ == 0 && !failed_) PostQuitMessage(0);
}

}  // namespace win32
