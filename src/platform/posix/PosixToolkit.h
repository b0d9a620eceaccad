#pragma once

#include <functional>
#include <memory>

#include "platform/posix/PollDriver.h"
#include "platform/posix/SystemClock.h"
#include "toolkit/Toolkit.h"
#include "toolkit/kit/DrawnForm.h"
#include "toolkit/kit/DriverUser32.h"
#include "toolkit/kit/HandlerDelivery.h"

namespace toolkit {

// The toolkit's forms over a driver that polls (X11's, Wayland's), run by the POSIX event loop.
// Forms must be destroyed before it.
class PosixToolkit final : public Toolkit {
 public:
  // Makes the driver with `connect`, given the program's details as the toolkit keeps them;
  // what it raises, this raises.
  using Connect = std::function<std::unique_ptr<PollDriver>(const AppInfo& app)>;
  PosixToolkit(const AppInfo& app, const Connect& connect);

  std::unique_ptr<Form> CreateForm(const FormLayout& layout) override;
  int Run(Form& startForm) override;
  toolkit::Screen& TheScreen() override { return screen_; }
  Clock& TheClock() override { return clock_; }
  WindowManager& User32() override { return user32_; }
  const LocaleInfo& UserLocale() const override { return locale_; }
  const AppInfo& App() const override { return app_; }

 private:
  AppInfo app_;
  std::unique_ptr<PollDriver> driver_;  // first in, last out: every window is the driver's
  DriverScreen screen_{*driver_};
  DrawnForms forms_;
  HandlerDelivery delivery_;
  SystemClock clock_;
  DriverUser32 user32_{*driver_, forms_};
  LocaleInfo locale_;
};

}  // namespace toolkit
