#pragma once

#include <memory>

#include "platform/posix/SystemClock.h"
#include "platform/x11/X11Driver.h"
#include "toolkit/Toolkit.h"
#include "toolkit/kit/DrawnForm.h"
#include "toolkit/kit/DriverUser32.h"
#include "toolkit/kit/HandlerDelivery.h"

namespace x11 {

// The toolkit's forms on an X server, through the X11 driver and the POSIX event loop. Forms
// must be destroyed before it.
class X11Toolkit : public toolkit::Toolkit {
 public:
  // Connects to the display named by DISPLAY; raises ToolkitFailure when there is none.
  explicit X11Toolkit(const toolkit::AppInfo& app);

  std::unique_ptr<toolkit::Form> CreateForm(const toolkit::FormLayout& layout) override;
  int Run(toolkit::Form& startForm) override;
  toolkit::Screen& TheScreen() override { return screen_; }
  toolkit::Clock& TheClock() override { return clock_; }
  toolkit::WindowManager& User32() override { return user32_; }
  const toolkit::LocaleInfo& UserLocale() const override { return locale_; }
  const toolkit::AppInfo& App() const override { return app_; }

 private:
  toolkit::AppInfo app_;
  X11Driver driver_;  // first in, last out: every window is the driver's
  toolkit::DriverScreen screen_{driver_};
  toolkit::FormSlot slot_;
  toolkit::HandlerDelivery delivery_;
  posix::SystemClock clock_;
  toolkit::DriverUser32 user32_{driver_, slot_};
  toolkit::LocaleInfo locale_;
};

}  // namespace x11
