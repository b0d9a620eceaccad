#pragma once

#include <memory>

#include "platform/posix/HandlerDelivery.h"
#include "platform/posix/SystemClock.h"
#include "platform/x11/FormRegistry.h"
#include "platform/x11/PointerTrust.h"
#include "platform/x11/X11Connection.h"
#include "platform/x11/X11Fonts.h"
#include "platform/x11/X11Screen.h"
#include "platform/x11/X11WindowManager.h"
#include "toolkit/Toolkit.h"

namespace x11 {

// The toolkit on an X server: forms are top-level windows, the screen is the primary monitor.
// Forms must be destroyed before it.
class X11Toolkit : public toolkit::Toolkit {
 public:
  // Connects to the display named by DISPLAY; raises ToolkitFailure when there is none.
  explicit X11Toolkit(const toolkit::AppInfo& app);

  std::unique_ptr<toolkit::Form> CreateForm(const toolkit::FormLayout& layout) override;
  int Run(toolkit::Form& startForm) override;
  toolkit::Screen& TheScreen() override { return screen_; }
  toolkit::Clock& TheClock() override { return clock_; }
  toolkit::WindowManager& User32() override { return windowManager_; }
  const toolkit::LocaleInfo& UserLocale() const override { return locale_; }
  const toolkit::AppInfo& App() const override { return app_; }

 private:
  toolkit::AppInfo app_;
  X11Connection connection_;  // first in, last out: everything below talks through it
  X11Screen screen_;
  PointerTrust pointerTrust_;
  X11Fonts fonts_;
  FormRegistry forms_;
  toolkit::HandlerDelivery delivery_;
  toolkit::SystemClock clock_;
  X11WindowManager windowManager_;
  toolkit::LocaleInfo locale_;
};

}  // namespace x11
