#pragma once

#include <functional>
#include <memory>

#include "platform/posix/PollDriver.h"
#include "platform/posix/SystemClock.h"
#include "toolkit/Toolkit.h"
#include "toolkit/kit/DrawnForm.h"
#include "toolkit/kit/DriverUser32.h"
#include "toolkit/kit/HandlerDelivery.h"

namespace posix {

// The toolkit's form over a driver that polls (X11's, Wayland's), run by the toolkit's event
// loop. The form must be destroyed before it.
class PosixToolkit final : public toolkit::Toolkit {
 public:
  // Makes the driver with `connect`, given the program's details as the toolkit keeps them;
  // what it raises, this raises.
  using Connect = std::function<std::unique_ptr<PollDriver>(const toolkit::AppInfo& app)>;
  PosixToolkit(const toolkit::AppInfo& app, const Connect& connect);

  std::unique_ptr<toolkit::Form> CreateForm(const toolkit::FormLayout& layout) override;
  int Run(toolkit::Form& startForm) override;
  toolkit::Screen& TheScreen() override { return screen_; }
  toolkit::Clock& TheClock() override { return clock_; }
  toolkit::WindowManager& User32() override { return user32_; }
  const toolkit::LocaleInfo& UserLocale() const override { return locale_; }
  const toolkit::AppInfo& App() const override { return app_; }

 private:
  toolkit::AppInfo app_;
  std::unique_ptr<PollDriver> driver_;  // first in, last out: every window is the driver's
  toolkit::DriverScreen screen_{*driver_};
  toolkit::FormSlot slot_;
  toolkit::HandlerDelivery delivery_;
  SystemClock clock_;
  toolkit::DriverUser32 user32_{*driver_, slot_};
  toolkit::LocaleInfo locale_;
};

}  // namespace posix
